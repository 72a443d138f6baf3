#!/usr/bin/python3
# Reads the DXF that the CAD console wrote in the bridge's exchange test
# with another DXF library (Debian's python3-ezdxf) and checks that its
# audit finds no error and that every entity of the source drawing's
# listing is in it with the same geometry (layers and text positions aside:
# the document's items carry neither back).
#   check_dxf_ezdxf.py <written.dxf> <source listing>
# Exit code 77: the library is not installed (the test is skipped).
import math
import sys

try:
    import ezdxf
except ImportError:
    print('python3-ezdxf not installed')
    sys.exit(77)

written, listing = sys.argv[1], sys.argv[2]
doc = ezdxf.readfile(written)
auditor = doc.audit()
if auditor.has_errors:
    for e in auditor.errors:
        print('audit:', e.message)
    sys.exit(1)

def near(a, b):
    return abs(a - b) < 1e-6

polylines, circles, arcs, texts = [], [], [], []
for e in doc.modelspace():
    t = e.dxftype()
    if t == 'POLYLINE':
        pts = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
        polylines.append(pts)
    elif t == 'LINE':
        polylines.append([(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)])
    elif t == 'CIRCLE':
        circles.append((e.dxf.center.x, e.dxf.center.y, e.dxf.radius))
    elif t == 'ARC':
        arcs.append((e.dxf.center.x, e.dxf.center.y, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle))
    elif t == 'TEXT':
        texts.append(e.dxf.text)

failed = 0
with open(listing, encoding='utf-8') as f:
    for row in f.read().split('\n'):
        if not row:
            continue
        f = row.split(' ')
        kind, rest = f[0], f[2:]
        ok = False
        if kind in ('line', 'pline'):
            closed = kind == 'pline' and rest[0] == 'closed'
            nums = [float(x) for x in (rest[1:] if kind == 'pline' else rest)]
            pts = list(zip(nums[0::2], nums[1::2]))
            if closed:
                pts.append(pts[0])
            ok = any(len(p) == len(pts) and all(near(a[0], b[0]) and near(a[1], b[1]) for a, b in zip(p, pts))
                     for p in polylines)
        elif kind == 'circle':
            x, y, r = map(float, rest)
            ok = any(near(c[0], x) and near(c[1], y) and near(c[2], r) for c in circles)
        elif kind == 'arc':
            x, y, r, a1, a2 = map(float, rest)
            ok = any(near(c[0], x) and near(c[1], y) and near(c[2], r) and abs(c[3] - a1) < 1e-4
                     and abs(c[4] - a2) < 1e-4 for c in arcs)
        elif kind == 'text':
            ok = rest[3].replace('_', ' ') in texts
        if not ok:
            print('missing:', row)
            failed += 1
sys.exit(1 if failed else 0)
