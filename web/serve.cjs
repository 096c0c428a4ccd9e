// A small static server for the browser build: the files of one folder, on one address.
// Usage: node web/serve.cjs FOLDER HOST PORT   (PORT 0 picks a free one)
// Prints "serving http://HOST:PORT/" once it listens, so a caller can read the address.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

function startServer(folder, host, port, onListening) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.resolve(root, '.' + (urlPath.endsWith('/') ? urlPath + 'index.html' : urlPath));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found: ' + urlPath + '\n');
        return;
      }
      // A rebuilt game must reach the phone on its next reload.
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                                'Content-Length': stat.size, 'Cache-Control': 'no-cache' });
      if (request.method === 'HEAD') return response.end();
      fs.createReadStream(file).pipe(response);
    });
  });
  server.on('error', (error) => {
    console.error(`serve: cannot listen on ${host}:${port} (${error.message}); give another port`);
    process.exit(1);
  });
  server.listen(port, host, () => onListening(server.address().port));
  return server;
}

module.exports = { startServer };

if (require.main === module) {
  const [folder, host = '127.0.0.1', portText = '8080'] = process.argv.slice(2);
  const port = Number(portText);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve: no index.html in '${folder || ''}'; build the browser game first (scripts/web)`);
    process.exit(2);
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve: the port is a whole number from 0 to 65535, not '${portText}'`);
    process.exit(2);
  }
  startServer(folder, host, port, (actual) => console.log(`serving http://${host}:${actual}/`));
}
