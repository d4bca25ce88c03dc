#!/usr/bin/env python3
"""Searches a palette for the five steps of the construction that colour-blind
learners tell apart: every pair of the five colours at least as far apart
(CIEDE2000) as possible under normal vision and under full protan, deutan and
tritan simulation (Machado, Oliveira & Fernandes 2009, severity 1.0, in linear
sRGB), every colour at least 3:1 against white, the baseline black.

Starts from the colour-universal-design set (CUD ver.4) and climbs from there.
Prints the best set found and its figures:  python3 tools/palette_search.py
"""
import itertools
import math
import random

MACHADO = {
    'protan': ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    'deutan': ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    'tritan': ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}


def lin(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def simulate(rgb, vision):
    l = [lin(v) for v in rgb]
    if vision == 'normal':
        return l
    m = MACHADO[vision]
    return [min(1.0, max(0.0, sum(m[i][j] * l[j] for j in range(3)))) for i in range(3)]


def lab(linear):
    r, g, b = linear
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def de2000(p, q):
    L1, a1, b1 = p
    L2, a2, b2 = q
    C = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    G = 0.5 * (1 - math.sqrt(C ** 7 / (C ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + G), a2 * (1 + G)
    C1, C2 = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h = lambda a, b: 0.0 if a == 0 and b == 0 else math.degrees(math.atan2(b, a)) % 360
    h1, h2 = h(a1p, b1), h(a2p, b2)
    dL, dC = L2 - L1, C2 - C1
    if C1 * C2 == 0:
        dh = 0
    elif abs(h2 - h1) <= 180:
        dh = h2 - h1
    else:
        dh = h2 - h1 - 360 if h2 > h1 else h2 - h1 + 360
    dH = 2 * math.sqrt(C1 * C2) * math.sin(math.radians(dh / 2))
    Lm, Cm = (L1 + L2) / 2, (C1 + C2) / 2
    if C1 * C2 == 0:
        hm = h1 + h2
    elif abs(h1 - h2) <= 180:
        hm = (h1 + h2) / 2
    else:
        hm = (h1 + h2 + 360) / 2 if h1 + h2 < 360 else (h1 + h2 - 360) / 2
    T = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm))
         + 0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    dtheta = 30 * math.exp(-(((hm - 275) / 25) ** 2))
    RC = 2 * math.sqrt(Cm ** 7 / (Cm ** 7 + 25 ** 7))
    SL = 1 + 0.015 * (Lm - 50) ** 2 / math.sqrt(20 + (Lm - 50) ** 2)
    SC, SH = 1 + 0.045 * Cm, 1 + 0.015 * Cm * T
    RT = -math.sin(math.radians(2 * dtheta)) * RC
    return math.sqrt((dL / SL) ** 2 + (dC / SC) ** 2 + (dH / SH) ** 2 + RT * (dC / SC) * (dH / SH))


def contrast(rgb):
    y = sum(w * lin(v) for w, v in zip((0.2126, 0.7152, 0.0722), rgb))
    return 1.05 / (y + 0.05)


VISIONS = ('normal', 'protan', 'deutan', 'tritan')


def worst(colours):
    """The least CIEDE2000 distance of any pair, for each vision."""
    out = {}
    for v in VISIONS:
        labs = [lab(simulate(c, v)) for c in colours]
        out[v] = min(de2000(p, q) for p, q in itertools.combinations(labs, 2))
    return out


def score(colours, least_contrast):
    if any(contrast(c) < least_contrast for c in colours):
        return -1
    return min(worst(colours).values())


def main():
    random.seed(44)
    black = (0, 0, 0)
    # CUD ver.4: red, blue, green, orange, purple, brown, sky, pink, yellow.
    cud = [(255, 75, 0), (0, 90, 255), (3, 175, 122), (246, 170, 0), (153, 0, 153), (128, 64, 0), (77, 196, 255),
           (255, 128, 130), (255, 241, 0)]
    least = 3.3  # a margin over 3:1 for the pixels a line's edges blend
    best, best_score = None, -1
    for four in itertools.permutations(cud, 4):
        s = score([black, *four], least)
        if s > best_score:
            best, best_score = list(four), s
    # Climb: nudge one channel of one colour while the worst pair grows.
    for _ in range(20000):
        trial = [list(c) for c in best]
        i, ch = random.randrange(4), random.randrange(3)
        trial[i][ch] = max(0, min(255, trial[i][ch] + random.choice((-16, -8, -4, -2, 2, 4, 8, 16))))
        trial = [tuple(c) for c in trial]
        s = score([black, *trial], least)
        if s > best_score:
            best, best_score = trial, s
    colours = [black, *best]
    print('roles: baseline, semicircles, horizontals, step-4 arcs, curve (order of the best set as found)')
    for c in colours:
        print('  (%3d, %3d, %3d)  contrast %.2f:1' % (*c, contrast(c)))
    for v, d in worst(colours).items():
        print('  worst pair %-6s %.1f' % (v, d))


if __name__ == '__main__':
    main()
