// The model: the lesson as the module holds it. Its state is one snapshot
// (the module's `state`, JSON), asked for afresh; a command goes to the
// module's command table, which answers with what changed. The page keeps
// no rule of the lesson of its own.
import { LessonOps } from '../replay.js';

// The module, its constants (change flags, keys, the range of n...), the
// lesson and the command table by id, once the module has started.
export let core = null;
export let constants = null;
export let lesson = null;
export let commands = null;

// The module answers with JSON text in its memory (its tables, the
// state, a command's outcome), decoded at once, while the memory holds it.
const decoder = new TextDecoder();
export const fromJson = (bytes) => JSON.parse(decoder.decode(bytes));

export function startModel(module) {
  core = module;
  constants = fromJson(core.constants());
  // The drawing's operations as the module records them.
  Object.assign(LessonOps, constants.ops);
  lesson = new core.Lesson();
  refreshCommands();
}

// The command table by id, asked of the module as it starts and again when
// the language changes (its labels and tooltips are in it).
export function refreshCommands() {
  commands = new Map(fromJson(core.commandTable()).commands.map((entry) => [entry.id, entry]));
}

export const fullscreenElement = () => document.fullscreenElement ?? document.webkitFullscreenElement ?? null;
// What the page holds beside the core, for the state snapshot: full
// screen, and its clock in seconds (what a practice is timed by).
export const face = () => ({ fullScreen: Boolean(fullscreenElement()), now: performance.now() / 1000 });

// While the page's parts set up, nothing acts on the lesson: they share
// one snapshot (each costs the module its whole view and the page a parse,
// which is most of the page's start-up work) instead of asking anew.
let sharedState = null;
export const state = () => sharedState ?? fromJson(lesson.state(face()));
export function shareState(shared) {
  sharedState = shared ? fromJson(lesson.state(face())) : null;
}

// The command of this id through the core's table, with the box's text
// for the commands that read it: the core's answer (flags, state, error,
// announcement, the box's n).
export const doCommand = (id, boxText, pixels) => fromJson(lesson.doCommand(id, boxText, pixels, face()));

// A placement of 練習: at (x, y), CSS pixels on a drawing of width by
// height, or at the coordinates typed (x and y as texts); answered as
// doCommand answers.
export const doCommandAt = (id, { x, y, width, height }) => fromJson(lesson.doCommandAt(id, x, y, width, height, face()));
export const doCommandTyped = (id, { x, y }) => fromJson(lesson.doCommandTyped(id, x, y, face()));
