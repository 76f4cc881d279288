#!/usr/bin/python3
"""Geographic check of the generated maps against well-known places.

Reads luoghi_di_controllo.csv (places with their published coordinates and a rule on one
element of one map), projects each place with its map's own projection (aree.py), checks the
rule on the committed map file and writes the projected places to
tests/mappe_dati/fixtures/luoghi_proiettati.csv, which the C++ test reads.  Also checks that
the "Indistinto" of every physical map covers all its land, that every area polygon is valid
and that no area element keeps a sliver.  Exits non-zero on any failure.

    /usr/bin/python3 tools/geogen/controlla_luoghi.py [mappa ...]
"""

import csv
import json
import os
import sys

import numpy as np
from shapely.geometry import LineString, Point, box, shape
from shapely.ops import unary_union

QUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, QUI)
import aree  # noqa: E402

RADICE = os.path.normpath(os.path.join(QUI, "..", ".."))
LUOGHI = os.path.join(QUI, "luoghi_di_controllo.csv")
MONTAGNA_ISTAT = os.path.join(QUI, "montagna_istat.csv")
PROIETTATI = os.path.join(RADICE, "tests", "mappe_dati", "fixtures", "luoghi_proiettati.csv")

# "Indistinto" must cover at least this share of the land of its map.
COPERTURA_MINIMA = 0.985
# Share of a region that may lie outside its "Indistinto" as coastal lagoons (the Venice
# lagoon is about 3 % of the Veneto).
LAGUNE_MASSIME = 0.04
# An area part smaller than this share of the frame is a sliver nobody can reach
# (about 2 x 2 pixels of a 1920 x 1080 map).
FRAMMENTO = 4 / (1920 * 1080)
# The mountain features of a regional map against ISTAT's share of mountain land (zona
# altimetrica di montagna).  ISTAT gives every comune whole to one zone, so its mountain
# includes the valley floors, basins and plains among the mountains, which the maps name on
# their own: the ranges must cover at least half of the region's mountain share (most of its
# mountain land).  Atlases draw in the colour of the mountains also uplands and massifs that
# ISTAT counts as hills (the Gargano, the Murge, the Colli Euganei, the Monti Iblei, all below
# 600-700 m for most of their extent): the ranges may exceed ISTAT's share by 15 points of the
# region's area, no more.
MONTAGNA_MINIMA = 0.5
# Two rivers may share this many pixels (of a 1920-pixel-wide map) where they meet.
SOVRAPPOSIZIONE_PIXEL = 12
MONTAGNA_IN_PIU = 15.0


def leggi_luoghi():
    with open(LUOGHI, encoding="utf-8") as fh:
        righe = [r for r in fh if r.strip() and not r.startswith("#")]
    return list(csv.DictReader(righe, delimiter=";"))


_MAPPE = {}


def mappa(nome, tipo):
    chiave = (nome, tipo)
    if chiave not in _MAPPE:
        with open(aree.percorso_mappa(os.path.join(RADICE, "data"), nome, tipo),
                  encoding="utf-8") as fh:
            doc = json.load(fh)
        elementi = {}
        for f in doc["features"]:
            p = f["properties"]
            if p.get("role") == "element" and f.get("geometry"):
                elementi[p["name"]] = (p.get("kind"), shape(f["geometry"]), p.get("category"))
        _MAPPE[chiave] = (doc, elementi)
    return _MAPPE[chiave]


def proietta(nome, lon, lat):
    x, y, _ = aree.trasformazione(nome).TransformPoint(lon, lat)
    return x, y


def anelli(g):
    poligoni = list(g.geoms) if hasattr(g, "geoms") else [g]
    for p in poligoni:
        yield p.exterior.coords
        for r in p.interiors:
            yield r.coords


def anelli_o_linee(g):
    if g.geom_type in ("Polygon", "MultiPolygon"):
        yield from anelli(g)
    elif g.geom_type == "LineString":
        yield g.coords
    elif g.geom_type == "MultiLineString":
        for l in g.geoms:
            yield l.coords
    elif g.geom_type == "Point":
        yield g.coords
    else:
        for p in g.geoms:
            yield p.coords


def pari_dispari(g, x, y):
    """Whether (x, y) lies inside the area as the map widget fills it: an odd number of its
    rings (outer rings and holes alike) around the point."""
    dentro = False
    for anello in anelli(g):
        a = np.asarray(anello)
        x0, y0 = a[:-1, 0], a[:-1, 1]
        x1, y1 = a[1:, 0], a[1:, 1]
        attraversa = (y0 > y) != (y1 > y)
        with np.errstate(divide="ignore", invalid="ignore"):
            xi = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
        if np.count_nonzero(attraversa & (x < xi)) % 2:
            dentro = not dentro
    return dentro


def verifica_regola(elementi, nome_el, regola, pt):
    if nome_el not in elementi:
        return f"elemento {nome_el!r} assente"
    tipo, g, _ = elementi[nome_el]
    op, _, valore = regola.partition(":")
    if op in ("dentro", "fuori"):
        if tipo != "area":
            return f"{nome_el!r} non è un'area"
        dentro = pari_dispari(g, pt.x, pt.y)
        if dentro != (op == "dentro"):
            bordo = min(LineString(r).distance(pt) for r in anelli(g)) / 1000
            return (f"{'fuori da' if op == 'dentro' else 'dentro'} {nome_el} "
                    f"(a {bordo:.1f} km dal bordo)")
        return None
    if op in ("entro", "oltre"):
        km = float(valore)
        d = (0.0 if tipo == "area" and pari_dispari(g, pt.x, pt.y)
             else min(LineString(r).distance(pt) if len(r) > 1 else Point(r[0]).distance(pt)
                      for r in anelli_o_linee(g)) / 1000)
        if (op == "entro") != (d <= km):
            return f"{nome_el} a {d:.1f} km (regola {regola})"
        return None
    return f"regola sconosciuta {regola!r}"


def controlla_luoghi(scelte):
    errori = []
    righe_out = []
    for r in leggi_luoghi():
        nome, tipo = r["mappa"], r["tipo"]
        lon, lat = float(r["lon"]), float(r["lat"])
        x, y = proietta(nome, lon, lat)
        righe_out.append([nome, tipo, r["luogo"], r["lon"], r["lat"], f"{x:.0f}", f"{y:.0f}",
                          r["regola"], r["elemento"]])
        if scelte and nome not in scelte:
            continue
        _, elementi = mappa(nome, tipo)
        e = verifica_regola(elementi, r["elemento"], r["regola"], Point(x, y))
        if e:
            errori.append(f"{nome} ({tipo}): {r['luogo']}: {e}")
    if not scelte:
        os.makedirs(os.path.dirname(PROIETTATI), exist_ok=True)
        tmp = PROIETTATI + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="") as fh:
            fh.write("# Derived by tools/geogen/controlla_luoghi.py from luoghi_di_controllo.csv: "
                     "the places projected\n# with the projection of their map "
                     "(x, y in map-plane metres). Do not edit.\n")
            w = csv.writer(fh, delimiter=";", lineterminator="\n")
            w.writerow(["mappa", "tipo", "luogo", "lon", "lat", "x", "y", "regola", "elemento"])
            w.writerows(righe_out)
        os.replace(tmp, PROIETTATI)
    return errori


def controlla_mappe(scelte):
    errori = []
    nomi = [n for n in list(aree.AREE) + list(aree.REGIONI) if not scelte or n in scelte]
    for nome in nomi:
        doc, elementi = mappa(nome, "fisica")
        cornice = aree.cornice(nome)
        minimo = FRAMMENTO * (cornice[2] - cornice[0]) * (cornice[3] - cornice[1])
        for n, (tipo, g, _) in elementi.items():
            if tipo != "area":
                continue
            if not g.is_valid:
                errori.append(f"{nome}: {n}: poligono non valido")
            parti = list(g.geoms) if hasattr(g, "geoms") else [g]
            piccole = [p for p in parti if p.area < minimo]
            if piccole and len(piccole) == len(parti):
                errori.append(f"{nome}: {n}: solo frammenti ({len(piccole)})")
        if "Indistinto" not in elementi:
            errori.append(f"{nome}: manca Indistinto")
            continue
        # The land: every land element (the political map's land, less the lagoons, on the
        # regional maps, where land elements cover it only in part).
        terra = unary_union([g.buffer(0) for n, (t, g, c) in elementi.items()
                             if t == "area" and c not in ("mare", "fiume", "indistinto")])
        indistinto = elementi["Indistinto"][1].buffer(0)
        scoperta = terra.difference(indistinto.buffer(300)).area
        # On the map of Italy the ranges reach into the neighbouring countries, which are
        # background: there Italy itself is checked, as on the regional maps.
        if nome != "Italia" and terra.area and scoperta / terra.area > 1 - COPERTURA_MINIMA:
            errori.append(f"{nome}: Indistinto lascia scoperto il {scoperta / terra.area:.1%} "
                          f"delle terre degli altri elementi")
        if aree.e_regione(nome) or nome == "Italia":
            # The whole region (as on its political map) but its lakes and coastal lagoons.
            politica, _ = mappa(nome, "politica")
            regione = unary_union([shape(f["geometry"]).buffer(0) for f in politica["features"]
                                   if f["properties"].get("role") == "element"])
            acque = unary_union([g.buffer(0) for n, (t, g, c) in elementi.items()
                                 if t == "area" and c == "fiume"] or [Point(0, 0)])
            resto = regione.difference(acque).difference(indistinto.buffer(300)).area
            if resto / regione.area > LAGUNE_MASSIME:
                errori.append(f"{nome}: Indistinto lascia scoperto il {resto / regione.area:.1%} "
                              f"della regione")
    return errori


def componenti_linee(linee, tolleranza, ponti=()):
    """How many separate pieces a river's lines make: parts closer than `tolleranza` join, and
    so do two parts that both reach one of `ponti` (a lake the river crosses, the edge of the
    frame where it leaves the map and comes back)."""
    def unite(a, b):
        return a.distance(b) <= tolleranza or any(
            a.distance(p) <= tolleranza and b.distance(p) <= tolleranza for p in ponti)

    gruppi = []
    for l in linee:
        vicini = [g for g in gruppi if any(unite(l, x) for x in g)]
        nuovo = [l] + [x for g in vicini for x in g]
        gruppi = [g for g in gruppi if g not in vicini] + [nuovo]
    return len(gruppi)


def controlla_fiumi(scelte):
    """Every river is one line (its stretches join, source to mouth, branches of a delta
    included), and no river runs on top of another: where two rivers meet they may share a
    few pixels at the confluence, not a stretch of valley."""
    errori = []
    nomi = [n for n in list(aree.AREE) + list(aree.REGIONI) if not scelte or n in scelte]
    for nome in nomi:
        _, elementi = mappa(nome, "fisica")
        cornice = aree.cornice(nome)
        pixel = (cornice[2] - cornice[0]) / 1920
        fiumi = {n: g for n, (t, g, c) in elementi.items() if t == "line" and c == "fiume"}
        ponti = [g for t, g, c in elementi.values() if t == "area" and c == "fiume"]
        ponti.append(box(*cornice).exterior)
        for n, g in fiumi.items():
            linee = list(g.geoms) if hasattr(g, "geoms") else [g]
            pezzi = componenti_linee(linee, 3 * pixel, ponti)
            if pezzi > 1:
                errori.append(f"{nome}: {n} è fatto di {pezzi} pezzi staccati")
        for a, ga in fiumi.items():
            for b, gb in fiumi.items():
                if a >= b or ga.distance(gb) > 2 * pixel:
                    continue
                comune = ga.intersection(gb.buffer(2 * pixel)).length
                comune = min(comune, gb.intersection(ga.buffer(2 * pixel)).length)
                if comune > SOVRAPPOSIZIONE_PIXEL * pixel:
                    errori.append(f"{nome}: {a} e {b} corrono uno sull'altro per "
                                  f"{comune / 1000:.1f} km")
    return errori


def controlla_mari(scelte):
    """On the regional maps every piece of sea in the frame belongs to a sea element: water
    of the frame that touches a sea and is neither sea, lake nor lagoon is an error."""
    errori = []
    for nome in aree.REGIONI:
        if scelte and nome not in scelte:
            continue
        politica, _ = mappa(nome, "politica")
        terre = unary_union([shape(f["geometry"]).buffer(0) for f in politica["features"]
                             if f["properties"].get("role") in ("element", "background")])
        acqua = box(*aree.cornice(nome)).difference(terre)
        _, elementi = mappa(nome, "fisica")
        mari = unary_union([g.buffer(0) for t, g, c in elementi.values()
                            if t == "area" and c == "mare"] or [Point(0, 0)])
        acque = unary_union([g.buffer(0) for t, g, c in elementi.values()
                             if t == "area" and c in ("mare", "fiume")] or [Point(0, 0)])
        resto = acqua.difference(acque.buffer(50))
        for p in (resto.geoms if hasattr(resto, "geoms") else [resto]):
            if p.area > 1e6 and p.distance(mari) < 100:
                c = p.representative_point()
                errori.append(f"{nome}: {p.area / 1e6:.0f} km² di mare senza elemento "
                              f"(punto {c.x:.0f} {c.y:.0f})")
    return errori


def quote_montagna():
    """ISTAT's share of mountain land of each region, in percent."""
    with open(MONTAGNA_ISTAT, encoding="utf-8") as fh:
        righe = [r for r in fh if r.strip() and not r.startswith("#")]
    return {r["regione"]: float(r["montagna_percento"])
            for r in csv.DictReader(righe, delimiter=";")}


def quota_monti(nome):
    """Share (percent) of a region's land covered by the mountain features of its map."""
    politica, _ = mappa(nome, "politica")
    regione = unary_union([shape(f["geometry"]).buffer(0) for f in politica["features"]
                           if f["properties"].get("role") == "element"])
    _, elementi = mappa(nome, "fisica")
    monti = [g.buffer(0) for t, g, c in elementi.values() if t == "area" and c == "monte"]
    if not monti:
        return 0.0
    return 100.0 * unary_union(monti).intersection(regione).area / regione.area


def controlla_rilievo(scelte):
    errori = []
    istat = quote_montagna()
    for nome in aree.REGIONI:
        if scelte and nome not in scelte:
            continue
        quota, attesa = quota_monti(nome), istat[nome]
        if quota < MONTAGNA_MINIMA * attesa or quota > attesa + MONTAGNA_IN_PIU:
            errori.append(f"{nome}: i monti coprono il {quota:.1f} % della regione, la montagna "
                          f"ISTAT è il {attesa:.1f} % (ammessi {MONTAGNA_MINIMA * attesa:.1f}-"
                          f"{attesa + MONTAGNA_IN_PIU:.1f} %)")
    return errori


def main():
    scelte = sys.argv[1:]
    if scelte == ["--montagna"]:
        istat = quote_montagna()
        for nome in aree.REGIONI:
            print(f"{nome:22s} monti {quota_monti(nome):5.1f} %   ISTAT {istat[nome]:5.1f} %")
        return
    errori = (controlla_luoghi(scelte) + controlla_mappe(scelte) + controlla_rilievo(scelte)
              + controlla_fiumi(scelte) + controlla_mari(scelte))
    for e in errori:
        print(e)
    n = len(leggi_luoghi())
    print(f"{n} regole su {len({(r['mappa'], r['luogo']) for r in leggi_luoghi()})} luoghi; "
          f"{len(errori)} errori")
    raise SystemExit(1 if errori else 0)


if __name__ == "__main__":
    main()
