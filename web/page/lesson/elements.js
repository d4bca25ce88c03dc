// The page's elements the lesson's parts work with, found once: the page's
// script runs after the body is parsed.
const $ = (id) => document.getElementById(id);

export const elements = Object.freeze({
  nBox: $('n'), startButton: $('start'), nextButton: $('next'), controls: $('controls'), drawing: $('drawing'),
  picture: $('picture'), overlay: $('overlay'), description: $('picture-description'), procedure: $('procedure'),
  menu: $('menu'), report: $('report'), status: $('status'), announcement: $('announcement'), keyList: $('keylist'),
  nSlider: $('n-slider'), nHint: $('n-hint'), convergence: $('convergence'), why: $('why'),
});
