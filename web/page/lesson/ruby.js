// ふりがな: the core's pieces of a text (its characters and, over kanji,
// their reading, one after the other in a list) as the page shows them,
// each read piece a <ruby> with its reading in <rt>, between <rp>
// parentheses for a browser that shows no ruby. Lines end at '\n'.

function piece(base, reading) {
  if (!reading)
    return document.createTextNode(base);
  const ruby = document.createElement('ruby');
  const open = document.createElement('rp');
  open.textContent = '(';
  const rt = document.createElement('rt');
  rt.textContent = reading;
  const close = document.createElement('rp');
  close.textContent = ')';
  ruby.append(base, open, rt, close);
  return ruby;
}

// The pieces' lines, each a list of nodes.
export function rubyLines(pieces) {
  const lines = [[]];
  for (let i = 0; i + 1 < pieces.length; i += 2) {
    const [base, reading] = [pieces[i], pieces[i + 1]];
    if (reading) {
      lines[lines.length - 1].push(piece(base, reading));
      continue;
    }
    base.split('\n').forEach((part, k) => {
      if (k > 0)
        lines.push([]);
      if (part)
        lines[lines.length - 1].push(piece(part, ''));
    });
  }
  return lines;
}

// The element holding the pieces' one line instead of what it held.
export function showWithReadings(element, pieces) {
  element.replaceChildren(...rubyLines(pieces).flat());
}

// A live region's text with its readings shown over it, while what is
// announced and read out stays the text as written: the text in a visually
// hidden span, its ruby beside it hidden from screen readers. Without
// pieces (ふりがな off) the region holds the text alone, as ever.
export function showInRegion(element, text, pieces) {
  if (!pieces || !pieces.length) {
    element.textContent = text;
    return;
  }
  const said = document.createElement('span');
  said.className = 'visually-hidden';
  said.textContent = text;
  const shown = document.createElement('span');
  shown.setAttribute('aria-hidden', 'true');
  shown.append(...rubyLines(pieces).flat());
  element.replaceChildren(said, shown);
}
