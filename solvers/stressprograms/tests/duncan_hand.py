#!/usr/bin/python3
"""Hand values of one Duncan-Chang element in a uniform plane-strain state,
worked increment by increment (tangent moduli at the stresses each increment
starts from), for the combined-loading case of tst_crispduncan.cpp.

The element is a unit square on rollers (left side in x, bottom in y); the
right side carries a lateral pressure, the top a pressure or a prescribed
downward displacement. The state stays uniform with principal axes x and y,
so one point stands for all. Per increment, with M = lambda + 2 mu (plane
strain) and compression positive for stresses and strains:
    top pressed:   [M lambda; lambda M] [d ex; d ey] = [d sx; d sy]
    top moved:     d ex = (d sx - lambda d ey) / M, d sy = lambda d ex + M d ey
    and always     d sz = lambda (d ex + d ey).
The Duncan-Chang moduli are those of Duncan, Byrne, Wong and Mabry (1980):
    s3 = minor in-plane principal stress, not below pa / 100,
    phi = phi0 - dphi log10(s3 / pa),
    qf = (2 c cos phi + 2 s3 sin phi) / (1 - sin phi),  S = (s1 - s3) / qf,
    Ei = K pa (s3 / pa)^n,  Et = Ei (1 - Rf S)^2,  Eur = Kur pa (s3 / pa)^n,
    unloading (Eur when larger) when S (s3 / pa)^(1/4) is below its largest
    (the loading here stays below failure, S < 1);
    E-B:  B = Kb pa (s3 / pa)^m within Et / 3 .. 17 Et, nu = (3 B - E) / (6 B);
    E-mu: nu = (G - F log10(s3 / pa)) / (1 - A)^2, A = D (s1 - s3) / (Ei (1 - Rf S)).

Run with -v to see the moduli of every increment."""
import math
import sys

pa = 100.0


def strength(p, sx, sy):
    s3 = max(min(sx, sy), pa / 100)
    phi = math.radians(p['phi0'] - p['dphi'] * math.log10(s3 / pa))
    qf = (2 * p['c'] * math.cos(phi) + 2 * s3 * math.sin(phi)) / (1 - math.sin(phi))
    return s3, abs(sy - sx), qf


def moduli(model, p, sx, sy, largest):
    s3, q, qf = strength(p, sx, sy)
    Ei = p['K'] * pa * (s3 / pa) ** p['n']
    S = q / qf
    E = Ei * (1 - p['Rf'] * S) ** 2
    state = S * (s3 / pa) ** 0.25
    unloading = state < largest - (1e-9 * largest + 1e-6 * pa / qf * (s3 / pa) ** 0.25)
    if unloading:
        E = max(E, p['Kur'] * pa * (s3 / pa) ** p['n'])
    if model == 'E-B':
        B = min(max(p['Kb'] * pa * (s3 / pa) ** p['m'], E / 3), 17 * E)
        nu = (3 * B - E) / (6 * B)
    else:
        A = p['D'] * q / (Ei * (1 - p['Rf'] * S))
        nu = min(max((p['G'] - p['F'] * math.log10(s3 / pa)) / (1 - A) ** 2, 0.0), 0.49)
    lam = E * nu / ((1 + nu) * (1 - 2 * nu))
    mu = E / (2 * (1 + nu))
    return lam, mu, E, nu, unloading


def run(model, p, steps, verbose):
    sx = sy = sz = ex = ey = 0.0
    largest = 0.0
    ends = []
    for lateral, top, value, increments in steps:
        for _ in range(increments):
            f = 1.0 / increments
            lam, mu, E, nu, unloading = moduli(model, p, sx, sy, largest)
            M = lam + 2 * mu
            dsx = f * lateral
            if top == 'pressure':
                dsy = f * value
                det = M * M - lam * lam
                dex = (M * dsx - lam * dsy) / det
                dey = (M * dsy - lam * dsx) / det
            else:
                dey = f * value
                dex = (dsx - lam * dey) / M
                dsy = lam * dex + M * dey
            sx += dsx
            sy += dsy
            sz += lam * (dex + dey)
            ex += dex
            ey += dey
            s3, q, qf = strength(p, sx, sy)
            largest = max(largest, q / qf * (s3 / pa) ** 0.25)
            if verbose:
                print(f"  E {E:.3f}  nu {nu:.6f}{'  unloading' if unloading else ''}")
        ends.append((sx, sy, sz, ex, ey))
    return ends


base = dict(K=500.0, Rf=0.8, c=10.0, phi0=35.0, n=0.5, Kur=1000.0, dphi=5.0)
cards = {'E-B': dict(base, Kb=300.0, m=0.3), 'E-mu': dict(base, G=0.25, F=0.05, D=6.0)}
# Steps: lateral pressure change (kPa); the top's pressure change (kPa) or
# its strain change (compression positive); increments.
steps = [(200.0, 'pressure', 200.0, 1), (0.0, 'strain', 0.004, 4), (50.0, 'strain', 0.002, 4),
         (0.0, 'strain', -0.0005, 2)]
for model, p in cards.items():
    print(model, '(per step: sx, sy, sz, ex, ey)')
    for end in run(model, p, steps, '-v' in sys.argv):
        print('    {' + ', '.join(f'{v:.10g}' for v in end) + '},')
