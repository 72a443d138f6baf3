#!/usr/bin/env python3
"""The text of a PDF as a reader lays it out: every text-showing operation
of its content streams, the glyph codes read through the fonts' ToUnicode
maps, a blank wherever a glyph stands more than a tenth of the font size
after the end of the previous one (as text extractors break words), and a
line break between separately placed runs.

    pdf_text.py <file.pdf>            prints the text
    pdf_text.py <file.pdf> <words>... exits 1 unless every word is in it

Reads the plain (uncompressed or Flate) objects a word processor writes; no
outside library."""
import re
import sys
import zlib

WORD_GAP = 0.1   # of the font size: a wider gap between glyphs breaks words


def objects(pdf):
    """Object number -> (dictionary bytes, stream bytes or None)."""
    found = {}
    for m in re.finditer(rb'(\d+)\s+\d+\s+obj\b(.*?)\bendobj', pdf, re.S):
        body = m.group(2)
        stream = None
        s = re.search(rb'stream\r?\n', body)
        if s:
            head = body[:s.start()]
            data = body[s.end():]
            end = data.rfind(b'endstream')
            data = data[:end].rstrip(b'\r\n')
            if b'/FlateDecode' in head:
                try:
                    data = zlib.decompress(data)
                except zlib.error:
                    data = b''
            stream = data
            body = head
        found[int(m.group(1))] = (body, stream)
    return found


def hex_codes(text):
    text = re.sub(rb'\s', b'', text)
    if len(text) % 2:
        text += b'0'
    return bytes.fromhex(text.decode('ascii'))


def to_unicode(cmap):
    """A ToUnicode map: code bytes -> text, and the code length."""
    table = {}
    width = 1
    for m in re.finditer(rb'begincodespacerange(.*?)endcodespacerange', cmap, re.S):
        lo = re.search(rb'<([0-9A-Fa-f\s]*)>', m.group(1))
        if lo:
            width = len(hex_codes(lo.group(1)))
    for m in re.finditer(rb'beginbfchar(.*?)endbfchar', cmap, re.S):
        for src, dst in re.findall(rb'<([0-9A-Fa-f\s]*)>\s*<([0-9A-Fa-f\s]*)>', m.group(1)):
            table[hex_codes(src)] = hex_codes(dst).decode('utf-16-be', 'replace')
    for m in re.finditer(rb'beginbfrange(.*?)endbfrange', cmap, re.S):
        for lo, hi, dst in re.findall(rb'<([0-9A-Fa-f\s]*)>\s*<([0-9A-Fa-f\s]*)>\s*(<[0-9A-Fa-f\s]*>|\[[^\]]*\])',
                                      m.group(1)):
            a, b = hex_codes(lo), hex_codes(hi)
            n = len(a)
            first, last = int.from_bytes(a, 'big'), int.from_bytes(b, 'big')
            if dst.startswith(b'['):
                targets = [hex_codes(t).decode('utf-16-be', 'replace') for t in re.findall(rb'<([^>]*)>', dst)]
                for i, t in enumerate(targets):
                    table[(first + i).to_bytes(n, 'big')] = t
            else:
                base = hex_codes(dst[1:-1])
                start = int.from_bytes(base, 'big')
                for i in range(last - first + 1):
                    table[(first + i).to_bytes(n, 'big')] = \
                        (start + i).to_bytes(len(base), 'big').decode('utf-16-be', 'replace')
    return table, width


def fonts(objs):
    """Font resource name -> (ToUnicode table, code length)."""
    maps = {}
    for number, (body, _) in objs.items():
        m = re.search(rb'/ToUnicode\s+(\d+)\s+\d+\s+R', body)
        if m and int(m.group(1)) in objs and objs[int(m.group(1))][1] is not None:
            maps[number] = to_unicode(objs[int(m.group(1))][1])
    # Resource names: any "/name n 0 R" naming a font with a map (the font
    # dictionaries of the pages, inline or objects of their own).
    names = {}
    for body, _ in objs.values():
        for name, ref in re.findall(rb'/([^\s/<>\[\]()]+)\s+(\d+)\s+\d+\s+R', body):
            if int(ref) in maps:
                names[name.decode('latin-1')] = maps[int(ref)]
    return names


TOKEN = re.compile(rb'\s*(?:(<[0-9A-Fa-f\s]*>)|(\((?:\\.|[^\\)])*\))|(/[^\s/<>\[\]()]+)|'
                   rb'(\[)|(\])|([-+]?(?:\d+\.?\d*|\.\d+))|([A-Za-z\'"*]+)|(<<|>>)|(\S))', re.S)


def literal(s):
    out = bytearray()
    i = 1
    while i < len(s) - 1:
        c = s[i]
        if c == 0x5C and i + 1 < len(s) - 1:
            i += 1
            e = s[i]
            out.append({0x6E: 10, 0x72: 13, 0x74: 9, 0x62: 8, 0x66: 12}.get(e, e))
        else:
            out.append(c)
        i += 1
    return bytes(out)


def text_of(pdf):
    objs = objects(pdf)
    font_maps = fonts(objs)
    lines = []
    for _, stream in objs.values():
        if not stream or b'BT' not in stream:
            continue
        operands = []
        array = None
        table, width, size = {}, 1, 1.0
        current = ''

        def show(items):
            nonlocal current
            for item in items:
                if isinstance(item, bytes):
                    for k in range(0, len(item), width):
                        current += table.get(item[k:k + width], '\ufffd')
                elif -item / 1000.0 > WORD_GAP and current and not current.endswith(' '):
                    current += ' '

        for m in TOKEN.finditer(stream):
            hexs, lit, name, open_, close, num, op, _, _ = m.groups()
            value = None
            if hexs is not None:
                value = hex_codes(hexs[1:-1])
            elif lit is not None:
                value = literal(lit)
            elif name is not None:
                value = name[1:].decode('latin-1')
            elif num is not None:
                value = float(num)
            elif open_ is not None:
                array = []
                continue
            elif close is not None:
                operands.append(array or [])
                array = None
                continue
            elif op is not None:
                o = op.decode('latin-1')
                if o == 'Tf' and len(operands) >= 2:
                    table, width = font_maps.get(operands[-2], ({}, 1))
                    size = operands[-1]
                elif o == 'TJ' and operands:
                    show(operands[-1])
                elif o in ('Tj', "'", '"') and operands:
                    show([operands[-1]])
                elif o in ('Td', 'TD', 'Tm', 'T*', 'ET'):
                    if current:
                        lines.append(current)
                    current = ''
                operands = []
                continue
            else:
                continue
            if array is not None:
                array.append(value)
            else:
                operands.append(value)
        if current:
            lines.append(current)
    return '\n'.join(lines)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    with open(sys.argv[1], 'rb') as f:
        text = text_of(f.read())
    if len(sys.argv) == 2:
        print(text)
        return 0
    missing = [w for w in sys.argv[2:] if w not in text]
    if missing:
        print('not in the text: ' + ', '.join(missing))
        print('the text:\n' + text)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
