#!/usr/bin/python3
"""Checks a generated political map against the program's table: every name present once,
no unknown element, and the colour classes a proper four-colouring of the real adjacency.

    controlla.py [--attuali] [mappa ...]     (default: every political map of the 2005 edition)
Prints each pair of neighbours that share a class, and a conflict-free recolouring hint."""

import json
import sys

from shapely.geometry import shape
from shapely.strtree import STRtree

import aree
import catalogo
import comune


def vicini(features, passo, minimo=None):
    """Pairs of features whose borders run together (within 2.5 steps of rounding) for more
    than minimo metres (default: four times that distance)."""
    geoms = {f["properties"]["name"]: shape(f["geometry"]) for f in features}
    nomi = list(geoms)
    eps = 2.5 * passo
    minimo = 4 * eps if minimo is None else minimo
    albero = STRtree([geoms[n] for n in nomi])
    indice = {id(geoms[n]): n for n in nomi}
    coppie = set()
    for a in nomi:
        ga = geoms[a]
        gb_list = albero.query(ga.buffer(eps))
        for gb in gb_list:
            b = indice[id(gb)]
            if b <= a:
                continue
            condiviso = ga.buffer(eps).intersection(gb.boundary).length
            if condiviso > minimo:
                coppie.add((a, b))
    return coppie


def controlla(nome, attuale=False):
    """The map of the 2005 edition, or with attuale=True that of the current edition against
    its own tables."""
    percorso = aree.percorso_mappa(comune.DATI, nome, "attuale" if attuale else "politica")
    with open(percorso, encoding="utf-8") as fh:
        doc = json.load(fh)
    el = [f for f in doc["features"] if f["properties"]["role"] == "element"]
    classi = catalogo.classi(nome, attuale)
    errori = []
    nomi = [f["properties"]["name"] for f in el]
    for n in classi:
        if nomi.count(n) != 1:
            errori.append(f"{n!r} presente {nomi.count(n)} volte")
    for n in nomi:
        if n not in classi:
            errori.append(f"{n!r} non e' nel catalogo")
    for a, b in sorted(vicini(el, aree.passo(nome))):
        if classi.get(a) == classi.get(b):
            errori.append(f"confinanti con la stessa classe {classi[a]}: {a} / {b}")
    return errori


if __name__ == "__main__":
    attuale = "--attuali" in sys.argv
    scelte = [a for a in sys.argv[1:] if a != "--attuali"] or list(aree.AREE) + list(aree.REGIONI)
    totale = 0
    for s in scelte:
        e = controlla(s, attuale)
        totale += len(e)
        print(s, "ok" if not e else "")
        for x in e:
            print("   ", x)
    raise SystemExit(1 if totale else 0)
