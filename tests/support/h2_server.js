'use strict';
// A scripted HTTPS test server for the network tests, on Node's built-in modules only.
//
//   node h2_server.js <certificate.pem> <key.pem> <h2|http/1.1>
//
// "h2" offers HTTP/2 by ALPN (and HTTP/1.1 to a client that does not take it); "http/1.1"
// offers HTTP/1.1 only. The server listens on 127.0.0.1 at a free port and reports on
// stdout, one JSON object a line:
//   {"event":"listening","port":N}
//   {"event":"request","index":I,"protocol":"HTTP/2"|"HTTP/1.1","method":..,"path":..,
//    "headers":[[name,value],...],"body":base64}
//   {"event":"replied","index":I,"bytesSent":N,"ending":"end"|"reset"|"stall"|"stream"|"gone"}
// Each line on stdin is one scripted reply (a JSON object), queued; requests take them in
// order, and a request that finds the queue empty gets a 500 "No Script". Reply members:
//   status        the HTTP status (default 200)
//   headers       [[name, value], ...] sent as given, a repeated name as repeated fields
//   body          base64 of the body bytes (default empty)
//   contentLength a number: the Content-Length sent whatever the body; true (default): the
//                 body's size; false: none (HTTP/1.1 then sends the body chunked)
//   ending        "end" (default): the body, then the end of the stream (over HTTP/1.1, a body
//                 shorter than its Content-Length ends with the connection);
//                 "reset": the body, then the stream is reset with NO_ERROR (HTTP/2) or the
//                 connection is closed (HTTP/1.1);
//                 "stall": the body, then nothing more until the client goes away;
//                 "stream": after the body, streamBytes bytes of "x" as fast as the client
//                 takes them, then the end of the stream
//   streamBytes   for "stream"; at most 256 MiB
//   delayMs       wait this long before answering
// The server exits when stdin closes, and after ten minutes in any case.

const fs = require('fs');
const http2 = require('http2');
const https = require('https');

const [certificatePath, keyPath, protocol] = process.argv.slice(2);
const maxStreamBytes = 256 * 1024 * 1024;
const queue = [];
let requestCount = 0;

function report(event) {
    process.stdout.write(JSON.stringify(event) + '\n');
}

function headerPairs(rawHeaders) {
    const pairs = [];
    for (let i = 0; i + 1 < rawHeaders.length; i += 2)
        pairs.push([rawHeaders[i], rawHeaders[i + 1]]);
    return pairs;
}

// Ends the reply's stream abruptly: RST_STREAM with NO_ERROR on HTTP/2, a closed
// connection on HTTP/1.1.
function cutOff(res, socket) {
    if (res.stream)
        res.stream.close(http2.constants.NGHTTP2_NO_ERROR);
    else
        socket.destroy();
}

function answer(index, res, reply) {
    const socket = res.socket; // HTTP/1.1: let go of by the reply once it ends
    const body = Buffer.from(reply.body || '', 'base64');
    const ending = reply.ending || 'end';
    const headers = [];
    for (const [name, value] of reply.headers || [])
        headers.push([name, value]);
    const length = reply.contentLength === undefined ? true : reply.contentLength;
    if (length === true && ending !== 'stream')
        headers.push(['content-length', String(body.length)]);
    else if (typeof length === 'number')
        headers.push(['content-length', String(length)]);

    let bytesSent = 0;
    let reported = false;
    const done = (how) => {
        if (reported)
            return;
        reported = true;
        report({event: 'replied', index, bytesSent, ending: how});
    };
    res.on('close', () => done('gone'));

    // A name given more than once is sent as that many fields (Node's HTTP/2 refuses that for some
    // names, content-length among them).
    const fields = {};
    for (const [name, value] of headers) {
        const key = name.toLowerCase();
        fields[key] = key in fields ? [].concat(fields[key], value) : value;
    }
    res.writeHead(reply.status || 200, fields);
    // HTTP/1.1 would hold the headers back until the first byte of the body.
    res.flushHeaders();
    const afterBody = () => {
        if (ending === 'end') {
            res.end(() => {
                done('end');
                // HTTP/1.1 ends a body shorter than its Content-Length only by closing the connection.
                if (!res.stream && typeof length === 'number' && length > body.length)
                    socket.destroy();
            });
        } else if (ending === 'reset') {
            // A moment for the body to leave before the reset that cuts the stream.
            setTimeout(() => {
                done('reset');
                cutOff(res, socket);
            }, 50);
        } else if (ending === 'stall') {
            // Nothing more: the client has to give up.
        } else if (ending === 'stream') {
            const total = Math.min(reply.streamBytes || 0, maxStreamBytes);
            const chunk = Buffer.alloc(16 * 1024, 'x');
            let left = total;
            const pump = () => {
                while (left > 0 && !res.destroyed && !res.writableEnded) {
                    const piece = left >= chunk.length ? chunk : chunk.subarray(0, left);
                    left -= piece.length;
                    const more = res.write(piece, () => {
                        bytesSent += piece.length;
                    });
                    if (!more) {
                        res.once('drain', pump);
                        return;
                    }
                }
                if (left === 0 && !res.writableEnded)
                    res.end(() => done('stream'));
            };
            pump();
        }
    };
    if (body.length === 0) {
        afterBody();
        return;
    }
    res.write(body, () => {
        bytesSent += body.length;
        afterBody();
    });
}

function handle(req, res) {
    const chunks = [];
    req.on('data', (chunk) => chunks.push(chunk));
    req.on('end', () => {
        const index = requestCount++;
        report({
            event: 'request',
            index,
            protocol: req.httpVersion === '2.0' ? 'HTTP/2' : 'HTTP/1.1',
            method: req.method,
            path: req.url,
            headers: headerPairs(req.rawHeaders),
            body: Buffer.concat(chunks).toString('base64'),
        });
        const reply = queue.length > 0
            ? queue.shift()
            : {status: 500, body: Buffer.from('No Script').toString('base64')};
        setTimeout(() => answer(index, res, reply), reply.delayMs || 0);
    });
}

const tlsOptions = {cert: fs.readFileSync(certificatePath), key: fs.readFileSync(keyPath)};
const server = protocol === 'h2'
    ? http2.createSecureServer({...tlsOptions, allowHTTP1: true}, handle)
    : https.createServer(tlsOptions, handle);
// The client may go away in the middle of a reply; that is what some tests do.
server.on('sessionError', () => {});
server.on('tlsClientError', () => {});

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (text) => {
    input += text;
    let newline;
    while ((newline = input.indexOf('\n')) >= 0) {
        const line = input.slice(0, newline).trim();
        input = input.slice(newline + 1);
        if (line.length > 0)
            queue.push(JSON.parse(line));
    }
});
process.stdin.on('end', () => process.exit(0));
setTimeout(() => process.exit(0), 10 * 60 * 1000).unref();

server.listen(0, '127.0.0.1', () => report({event: 'listening', port: server.address().port}));
