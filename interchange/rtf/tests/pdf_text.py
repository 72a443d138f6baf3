#!/usr/bin/env python3
"""The text of a PDF as a text extractor reads it: the text-showing
operations of the pages' contents and form objects, the glyph codes read
through the fonts' ToUnicode maps, glyphs placed one after the other along
a baseline joined into one run, a blank wherever a glyph stands more than a
tenth of the font size beyond the end of the previous one (as extractors
break words), and a line break between runs that do not continue each
other.

    pdf_text.py <file.pdf>            prints the text
    pdf_text.py <file.pdf> <words>... exits 1 unless every word is in it

Reads the plain and Flate-compressed objects a word processor writes, with
no outside library."""
import math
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
            data = data[:data.rfind(b'endstream')].rstrip(b'\r\n')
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
        ranges = re.findall(rb'<([0-9A-Fa-f\s]*)>\s*<([0-9A-Fa-f\s]*)>\s*(<[0-9A-Fa-f\s]*>|\[[^\]]*\])',
                            m.group(1))
        for lo, hi, dst in ranges:
            a, b = hex_codes(lo), hex_codes(hi)
            first, last = int.from_bytes(a, 'big'), int.from_bytes(b, 'big')
            if dst.startswith(b'['):
                targets = re.findall(rb'<([^>]*)>', dst)
                for i, t in enumerate(targets):
                    table[(first + i).to_bytes(len(a), 'big')] = hex_codes(t).decode('utf-16-be', 'replace')
            else:
                base = hex_codes(dst[1:-1])
                start = int.from_bytes(base, 'big')
                for i in range(last - first + 1):
                    table[(first + i).to_bytes(len(a), 'big')] = \
                        (start + i).to_bytes(len(base), 'big').decode('utf-16-be', 'replace')
    return table, width


class Font:
    """What reading needs of a font: its map, code length and advances
    (thousandths of the size; half an em where the font gives none)."""

    def __init__(self, body, objs):
        self.table, self.width = {}, 1
        m = re.search(rb'/ToUnicode\s+(\d+)\s+\d+\s+R', body)
        if m and objs.get(int(m.group(1)), (b'', None))[1] is not None:
            self.table, self.width = to_unicode(objs[int(m.group(1))][1])
        self.advances = {}
        first = re.search(rb'/FirstChar\s+(\d+)', body)
        widths = re.search(rb'/Widths\s*\[([^\]]*)\]', body)
        if first and widths:
            for i, w in enumerate(widths.group(1).split()):
                self.advances[int(first.group(1)) + i] = float(w)

    def glyphs(self, codes):
        for k in range(0, len(codes), self.width):
            code = codes[k:k + self.width]
            yield self.table.get(code, '\ufffd'), self.advances.get(int.from_bytes(code, 'big'), 500.0)


def fonts(objs):
    """Font resource name -> Font: any "/name n 0 R" naming a font
    dictionary (the pages' font dictionaries, inline or objects of their
    own)."""
    by_number = {n: Font(body, objs) for n, (body, _) in objs.items() if re.search(rb'/Type\s*/Font\b', body)}
    names = {}
    for body, _ in objs.values():
        for name, ref in re.findall(rb'/([^\s/<>\[\]()]+)\s+(\d+)\s+\d+\s+R', body):
            if int(ref) in by_number:
                names[name.decode('latin-1')] = by_number[int(ref)]
    return names


def content_streams(objs):
    """The objects that hold drawing operators: the pages' contents and the
    form objects (a font file may hold "BT" by chance)."""
    numbers = set()
    for body, _ in objs.values():
        for refs in re.findall(rb'/Contents\s*(\[[^\]]*\]|\d+\s+\d+\s+R)', body):
            numbers.update(int(n) for n in re.findall(rb'(\d+)\s+\d+\s+R', refs))
    for number, (body, stream) in objs.items():
        if stream is not None and re.search(rb'/Subtype\s*/Form', body):
            numbers.add(number)
    return sorted(numbers)


TOKEN = re.compile(rb'\s*(?:(<[0-9A-Fa-f\s]*>)|(\((?:\\.|[^\\)])*\))|(/[^\s/<>\[\]()]+)|'
                   rb'(\[)|(\])|([-+]?(?:\d+\.?\d*|\.\d+))|([A-Za-z\'"*]+)|(<<|>>)|(\S))', re.S)


def literal(s):
    out = bytearray()
    i = 1
    while i < len(s) - 1:
        c = s[i]
        if c == 0x5C and i + 1 < len(s) - 1:
            i += 1
            out.append({0x6E: 10, 0x72: 13, 0x74: 9, 0x62: 8, 0x66: 12}.get(s[i], s[i]))
        else:
            out.append(c)
        i += 1
    return bytes(out)


class Reader:
    """The text state of one content stream and the runs it makes."""

    def __init__(self, font_names):
        self.fonts = font_names
        self.font, self.size = None, 1.0
        self.line = [1, 0, 0, 1, 0, 0]   # text line matrix
        self.advance = 0.0                # along the line since its start, text space
        self.run = ''
        self.end = None                   # where the run's last glyph ended, page space
        self.runs = []

    def scale(self):
        return math.hypot(self.line[0], self.line[1]) * self.size or 1.0

    def position(self, x):
        a, b, _, _, e, f = self.line
        return e + x * a, f + x * b

    def move(self, matrix):
        """A new line origin: the run goes on when it stands where the run's
        last glyph ended, along the same baseline."""
        old_dir = (self.line[0], self.line[1])
        self.line = matrix
        self.advance = 0.0
        if not self.run or self.end is None:
            return
        start = self.position(0.0)
        d = (start[0] - self.end[0], start[1] - self.end[1])
        n = math.hypot(*old_dir) or 1.0
        u = (old_dir[0] / n, old_dir[1] / n)
        size = self.scale()
        along = (d[0] * u[0] + d[1] * u[1]) / size
        across = (u[0] * d[1] - u[1] * d[0]) / size
        same_way = abs(matrix[0] * u[1] - matrix[1] * u[0]) < 1e-3 * (math.hypot(matrix[0], matrix[1]) or 1.0)
        if same_way and abs(across) < 0.3 and -0.3 < along < 3.0:
            if along > WORD_GAP and not self.run.endswith(' '):
                self.run += ' '
        else:
            self.close()

    def close(self):
        if self.run:
            self.runs.append(self.run)
        self.run, self.end = '', None

    def show(self, items):
        if self.font is None:
            return
        for item in items:
            if isinstance(item, bytes):
                for text, advance in self.font.glyphs(item):
                    self.run += text
                    self.advance += advance / 1000.0 * self.size
                    self.end = self.position(self.advance)
            elif isinstance(item, float):
                shift = -item / 1000.0
                if shift > WORD_GAP and self.run and not self.run.endswith(' '):
                    self.run += ' '
                self.advance += shift * self.size
                self.end = self.position(self.advance)

    def operator(self, name, operands):
        if name == 'Tf' and len(operands) >= 2 and isinstance(operands[-2], str):
            self.font, self.size = self.fonts.get(operands[-2]), float(operands[-1])
        elif name == 'TJ' and operands and isinstance(operands[-1], list):
            self.show(operands[-1])
        elif name in ('Tj', "'", '"') and operands and isinstance(operands[-1], bytes):
            self.show([operands[-1]])
        elif name in ('Td', 'TD') and len(operands) >= 2:
            tx, ty = operands[-2], operands[-1]
            a, b, c, d, e, f = self.line
            self.move([a, b, c, d, e + tx * a + ty * c, f + tx * b + ty * d])
        elif name == 'Tm' and len(operands) >= 6:
            self.move([float(v) for v in operands[-6:]])
        elif name == 'T*':
            self.close()
        elif name == 'BT':
            self.line = [1, 0, 0, 1, 0, 0]
            self.advance = 0.0


def text_of(pdf):
    objs = objects(pdf)
    reader = Reader(fonts(objs))
    for number in content_streams(objs):
        stream = objs.get(number, (b'', None))[1]
        if not stream:
            continue
        operands, array = [], None
        for m in TOKEN.finditer(stream):
            hexs, lit, name, open_, close, num, op, _, _ = m.groups()
            if open_ is not None:
                array = []
                continue
            if close is not None:
                operands.append(array or [])
                array = None
                continue
            if op is not None:
                reader.operator(op.decode('latin-1'), operands)
                operands = []
                continue
            if hexs is not None:
                value = hex_codes(hexs[1:-1])
            elif lit is not None:
                value = literal(lit)
            elif name is not None:
                value = name[1:].decode('latin-1')
            elif num is not None:
                value = float(num)
            else:
                continue
            (array if array is not None else operands).append(value)
        reader.close()
    return '\n'.join(reader.runs)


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
