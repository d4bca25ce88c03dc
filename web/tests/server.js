'use strict';
// A static server of one folder on 127.0.0.1, as any web server would be;
// `pages` maps paths to pages of the test's own (a page that frames the
// lesson), and may change while it serves.
const fs = require('fs');
const http = require('http');
const path = require('path');

const Types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png', '.svg': 'image/svg+xml' };

async function serve(folder, pages = {}) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (Object.hasOwn(pages, name)) {
      response.writeHead(200, { 'content-type': Types['.html'] });
      response.end(pages[name]);
      return;
    }
    if (name.endsWith('/'))
      name += 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': Types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, pages, close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }) };
}

module.exports = { serve };
