#!/usr/bin/python3
# Writes the section drawings section_r12.dxf and section_r2010.dxf with a
# DXF library of its own (Debian's python3-ezdxf), and section.expected:
# what a reader must find in them, one entity a line.
#   /usr/bin/python3 make_sections.py   (in this folder)
import math
import ezdxf

def build(version, expected):
    doc = ezdxf.new(version)
    doc.encoding = 'gbk'   # GBK texts in the older format (the newer one is UTF-8)
    doc.layers.add('坝体', color=1)
    doc.layers.add('地基', color=5)
    hidden = doc.layers.add('隐藏', color=3)
    hidden.off()
    msp = doc.modelspace()

    def note(*fields):
        expected.append(' '.join(str(f) for f in fields))

    msp.add_line((0, 0), (120.5, 0), dxfattribs={'layer': '地基'})
    note('line', '地基', 0, 0, 120.5, 0)
    msp.add_line((10, -2, 1.5), (20, 8, 2.5), dxfattribs={'layer': '0'})
    note('line', '0', 10, -2, 20, 8)
    msp.add_circle((50, 30), 4.25, dxfattribs={'layer': '坝体'})
    note('circle', '坝体', 50, 30, 4.25)
    msp.add_arc((60, 10), 5, 30, 150, dxfattribs={'layer': '坝体'})
    note('arc', '坝体', 60, 10, 5, 30, 150)
    dam = [(20, 0), (50, 25), (56, 25), (100, 0)]
    if version == 'R12':
        msp.add_polyline2d(dam, close=True, dxfattribs={'layer': '坝体'})
    else:
        msp.add_lwpolyline(dam, close=True, dxfattribs={'layer': '坝体'})
    note('pline', '坝体', 'closed', *[c for p in dam for c in p])
    phreatic = [(20, 0), (35, 12), (70, 8.5), (90, 2)]
    msp.add_polyline2d(phreatic, dxfattribs={'layer': '0'})
    note('pline', '0', 'open', *[c for p in phreatic for c in p])
    drain = [(90, 0, 0), (95, 0, 1), (95, -3, 2)]
    msp.add_polyline3d(drain, dxfattribs={'layer': '地基'})
    note('pline', '地基', 'open', *[c for p in drain for c in p[:2]])
    msp.add_text('坝顶高程 25.0', dxfattribs={'layer': '坝体', 'height': 1.5,
                                           'insert': (50, 26)})
    note('text', '坝体', 50, 26, 1.5, '坝顶高程_25.0')
    if version != 'R12':
        msp.add_mtext('黏土心墙', dxfattribs={'layer': '坝体', 'char_height': 2,
                                          'insert': (40, 15)})
        note('text', '坝体', 40, 15, 2, '黏土心墙')
    # Nothing on the layer that is off comes back.
    msp.add_line((0, 50), (10, 50), dxfattribs={'layer': '隐藏'})
    msp.add_circle((0, 50), 1, dxfattribs={'layer': '隐藏'})
    msp.add_text('不显示', dxfattribs={'layer': '隐藏', 'height': 1})
    return doc

for version, name in (('R12', 'section_r12.dxf'), ('R2010', 'section_r2010.dxf')):
    expected = []
    build(version, expected).saveas(name)
    with open(name.replace('.dxf', '.expected'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(expected) + '\n')
