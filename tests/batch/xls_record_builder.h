/*
 * Python source held as a C++ string, which tests join in front of their own script and run in one
 * interpreter, so its imports and helpers are in scope there. Workbook data travels as a list of
 * [type, payload] pairs: records() splits xlwt's bytes into them, the cell helpers each return
 * such a list, and book() swaps those in for cells xlwt wrote as placeholders. stream() must come
 * last, after every insertion or resize, because it works out the sheet offsets from the final
 * record lengths. Its bytes then go to save() or cfb() to become a file.
 */
#pragma once
// A small python library, prepended to a test's script, that assembles
// .xls workbooks record by record where xlwt cannot: cells kept as LABEL
// (continued into CONTINUE records), RSTRING and formulas with a STRING
// result; a shared-string table of any shape; and the compound file around
// the workbook stream, with the stream in the mini-stream or the workbook
// entry in the directory's second sector. cfb() also says where it put
// each table, so a test can damage them.
namespace batchtest {

// The payloads stay bytearrays so scripts can patch them in place. A record body holds at most
// 8224 bytes: label() spends 6 on the cell and 3 on length and options, leaving 8215 narrow or
// 4107 wide characters, and each CONTINUE repeats the options byte, leaving 8223. rk(7) gives 7 <<
// 2 | 2 = 30, while 0.1 trips the assert, its low half not being zero. In book() the first BOF is
// the workbook's own, hence sheet - 1; list cells must not adjoin other numbers in a row, as xlwt
// merges those into a MULRK that is never replaced. cfb() writes one FAT sector, so 128 sectors is
// its limit.
inline constexpr char kXlsRecordBuilder[] = R"PY(
import json, os, struct, sys, xlwt

def records(data):
    out, i = [], 0
    while i < len(data):
        t, n = struct.unpack_from('<HH', data, i)
        out.append([t, bytearray(data[i + 4:i + 4 + n])])
        i += 4 + n
    return out

def stream(recs):
    # each BOUNDSHEET given its sheet's place as the records now lie
    offs, at = [], 0
    for t, p in recs:
        offs.append(at)
        at += 4 + len(p)
    bofs = [offs[i] for i, (t, p) in enumerate(recs) if t == 0x809][1:]
    k = 0
    for t, p in recs:
        if t == 0x85:
            p[0:4] = struct.pack('<I', bofs[k])
            k += 1
    return b''.join(struct.pack('<HH', t, len(p)) + bytes(p) for t, p in recs)

def wide(s):
    return any(ord(c) > 0xFF for c in s)

def chars(s, w):
    return s.encode('utf_16_le' if w else 'latin1')

def text_records(t, head, s, extra=0):
    # a record whose text (length, options, characters) goes on in CONTINUE
    # records; extra: characters claimed beyond those written
    w = wide(s)
    step = 2 if w else 1
    room = (8224 - len(head) - 3) // step
    rs = [[t, bytearray(head + struct.pack('<HB', len(s) + extra, 1 if w else 0) + chars(s[:room], w))]]
    i = room
    while i < len(s):
        n = 8223 // step
        rs.append([0x3C, bytearray(bytes([1 if w else 0]) + chars(s[i:i + n], w))])
        i += n
    return rs

def cell(r, c):
    return struct.pack('<HHH', r, c, 15)

def label(r, c, s, extra=0):
    return text_records(0x204, cell(r, c), s, extra)

def rstring(r, c, s):
    # the text, then its formatting runs: one, from its first character
    w = wide(s)
    return [[0xD6, bytearray(cell(r, c) + struct.pack('<HB', len(s), 1 if w else 0) + chars(s, w) +
                             struct.pack('<HHH', 1, 0, 0))]]

def formula(r, c, s, string=True):
    # a cached text result: its STRING record follows (none when string is False)
    head = cell(r, c) + bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF]) + struct.pack('<HIH', 0, 0, 3) + bytes([0x1E, 1, 0])
    return [[0x06, bytearray(head)]] + (text_records(0x207, b'', s) if string else [])

def number_formula(r, c, v):
    head = cell(r, c) + struct.pack('<d', v) + struct.pack('<HIH', 0, 0, 3) + bytes([0x1E, 1, 0])
    return [[0x06, bytearray(head)]]

def marked_formula(r, c, marker, value=0):
    # a cached result that is no number: 1 a boolean, 2 an error code, 3 an empty text
    result = bytes([marker, 0, value, 0, 0, 0, 0xFF, 0xFF])
    return [[0x06, bytearray(cell(r, c) + result + struct.pack('<HIH', 0, 0, 3) + bytes([0x1E, 1, 0]))]]

def boolerr(r, c, value, error=False):
    return [[0x205, bytearray(cell(r, c) + bytes([value, 1 if error else 0]))]]

def rk(v):
    # v exactly as an RK value: a 30-bit integer, else the top half of its double
    if v == int(v) and -(1 << 29) <= v < (1 << 29):
        return (int(v) << 2 | 2) & 0xFFFFFFFF
    bits = struct.unpack('<Q', struct.pack('<d', v))[0]
    assert bits & 0xFFFFFFFF == 0
    return bits >> 32

def mulrk(r, c, values):
    body = struct.pack('<HH', r, c) + b''.join(struct.pack('<HI', 15, rk(v)) for v in values)
    return [[0xBD, bytearray(body + struct.pack('<H', c + len(values) - 1))]]

def sst(strings, split=None):
    # split (i, k): string i breaks after character k into a CONTINUE
    # record, 8-bit before and 16-bit after
    body, rs = bytearray(struct.pack('<II', len(strings), len(strings))), []
    for i, s in enumerate(strings):
        if split and split[0] == i:
            body += struct.pack('<HB', len(s), 0) + chars(s[:split[1]], False)
            rs.append([0xFC, body])
            body = bytearray([1]) + chars(s[split[1]:], True)
            continue
        body += struct.pack('<HB', len(s), 1 if wide(s) else 0) + chars(s, wide(s))
    rs.append([0x3C if rs else 0xFC, body])
    return rs

def book(sheets, shared=None, split=None):
    # sheets: {name: {(row, col): cell}}, a cell a list of records to put
    # in place of xlwt's, or a text xlwt writes as a shared string. shared
    # replaces xlwt's table with these strings, in the order xlwt met them.
    b = xlwt.Workbook(encoding='utf-8')
    for name, cells in sheets.items():
        s = b.add_sheet(name)
        for (r, c), v in cells.items():
            s.write(r, c, v if isinstance(v, str) else 0)
    out, sheet = [], -1
    names = list(sheets)
    for t, p in records(b.get_biff_data()):
        if t == 0x809:
            sheet += 1
        if t == 0xFC and shared is not None:
            out += sst(shared, split)
            continue
        if t in (0x27E, 0x203) and sheet > 0:
            r, c = struct.unpack_from('<HH', p)
            v = sheets[names[sheet - 1]].get((r, c))
            if isinstance(v, list):
                out += v
                continue
        out.append([t, p])
    return stream(out)

def save(path, data):
    # the workbook stream in a compound file as xlwt writes one (any size)
    from xlwt import CompoundDoc
    CompoundDoc.XlsDoc().save(path, bytes(data))

def cfb(data, mini=False, dir_second=False):
    # 512-byte sectors: [mini-FAT, mini-stream |] workbook, directory, FAT
    S, secs, fat = 512, [], {}
    def alloc(blob):
        n = max(1, (len(blob) + S - 1) // S)
        first = len(secs)
        for k in range(n):
            secs.append(blob[k * S:(k + 1) * S].ljust(S, b'\0'))
            fat[first + k] = first + k + 1 if k + 1 < n else 0xFFFFFFFE
        return first
    def entry(name, typ, child=0xFFFFFFFF, start=0xFFFFFFFE, size=0):
        n = name.encode('utf_16_le') + b'\0\0' if name else b''
        return (n.ljust(64, b'\0') + struct.pack('<HBB', len(n), typ, 1) +
                struct.pack('<III', 0xFFFFFFFF, 0xFFFFFFFF, child) + b'\0' * 36 + struct.pack('<III', start, size, 0))
    at = {'minifat': 0xFFFFFFFE, 'minifats': 0, 'root': 0xFFFFFFFE, 'root_size': 0}
    if mini:
        n = (len(data) + 63) // 64
        mf = b''.join(struct.pack('<I', k + 1 if k + 1 < n else 0xFFFFFFFE) for k in range(n))
        mf = mf.ljust(((len(mf) + S - 1) // S) * S, b'\xff')
        at['minifat'], at['minifats'] = alloc(mf), len(mf) // S
        container = data.ljust(n * 64, b'\0')
        at['root'], at['root_size'] = alloc(container), len(container)
        at['book'] = 0
    else:
        at['book'] = alloc(data.ljust(max(len(data), 4096), b'\0'))
    index = 5 if dir_second else 1
    ents = [entry('', 0)] * 8
    ents[0] = entry('Root Entry', 5, index, at['root'], at['root_size'])
    ents[index] = entry('Workbook', 2, 0xFFFFFFFF, at['book'], len(data))
    at['dir'] = alloc(b''.join(ents if dir_second else ents[:4]))
    at['entry'] = index
    at['fat'] = len(secs)
    fat[len(secs)] = 0xFFFFFFFD
    secs.append(b'')
    table = b''.join(struct.pack('<I', fat.get(k, 0xFFFFFFFF)) for k in range(128))
    secs[at['fat']] = table
    h = bytearray(512)
    h[0:8] = bytes([0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1])
    struct.pack_into('<HHHHH', h, 24, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into('<IIIIIIIII', h, 40, 0, 1, at['dir'], 0, 4096, at['minifat'], at['minifats'], 0xFFFFFFFE, 0)
    for k in range(109):
        struct.pack_into('<I', h, 76 + 4 * k, at['fat'] if k == 0 else 0xFFFFFFFF)
    return bytearray(bytes(h) + b''.join(secs)), at

def sector(k):
    return 512 * (k + 1)

def put32(blob, offset, value):
    struct.pack_into('<I', blob, offset, value)
)PY";

}  // namespace batchtest
