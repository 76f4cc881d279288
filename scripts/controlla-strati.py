#!/usr/bin/env python3
"""Checks that the folders keep the layers of the atlas (docs/ARCHITECTURE.md).

Every top-level folder of the program is one layer, built as one static library. A source file
may include headers of its own folder and of folders of a lower layer only: never of a higher
layer, never of another folder of the same layer. The script reads every #include of the
program's sources and the layer libraries' CMake lines, prints each include or link that runs
upward or sideways with its file and line, and exits with 1 when it found any.

    scripts/controlla-strati.py [--radice CARTELLA]

Standard library only: CI runs it before the tests, and CTest runs it as the test "strati".
"""

import argparse
import os
import re
import sys

# Folder -> (rank, CMake target). Lowest first.
STRATI = {
    "core": (0, "orbisto_core"),
    "gui": (1, "orbisto_gui"),
    "media": (1, "orbisto_media"),
    "workspace": (2, "orbisto_workspace"),
    "activities": (3, "orbisto_windows"),
    "configuration": (3, "orbisto_windows"),
    "results": (3, "orbisto_windows"),
    "printing": (3, "orbisto_windows"),
    "shell": (4, "orbisto_shell"),
}

# Folders outside the layers, and the layer folders each may use besides its own.
FUORI_STRATI = {
    "installer": set(),  # the setup wizard links nothing of the atlas
    "tools": {"core", "gui"},
    "tests": set(STRATI) | {"installer", "tools"},  # tests and benchmarks may use anything
    "bench": set(STRATI) | {"installer", "tools"},
}

# Not C++ of the program: the map generator (Python) and the build trees.
ESCLUSE = {"tools/geogen"}
ESTENSIONI = (".h", ".hpp", ".cpp", ".cc")

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SORGENTI_CMAKE = re.compile(r"\btarget_sources\s*\(\s*([A-Za-z0-9_]+)")
STRATO_CMAKE = re.compile(r"\borbisto_add_layer\s*\(([^)]*)\)")
COLLEGAMENTI_CMAKE = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)")


def rango_bersaglio(nome):
    for rango, bersaglio in STRATI.values():
        if bersaglio == nome:
            return rango
    return None


def ammesso(cartella, incluso):
    """Whether a file of top-level folder cartella may include one of top-level folder incluso."""
    if cartella == incluso:
        return True
    if cartella in STRATI:
        return incluso in STRATI and STRATI[incluso][0] < STRATI[cartella][0]
    if cartella in FUORI_STRATI:
        return incluso in FUORI_STRATI[cartella]
    return True


def descrivi(cartella):
    if cartella in STRATI:
        return "%s (livello %d)" % (cartella, STRATI[cartella][0])
    return cartella


def sorgenti(radice):
    for cartella in sorted(set(STRATI) | set(FUORI_STRATI)):
        base = os.path.join(radice, cartella)
        for dove, sottocartelle, file in os.walk(base):
            relativa = os.path.relpath(dove, radice).replace(os.sep, "/")
            sottocartelle[:] = sorted(
                s for s in sottocartelle if relativa + "/" + s not in ESCLUSE
            )
            for nome in sorted(file):
                if nome.endswith(ESTENSIONI) or nome == "CMakeLists.txt":
                    yield relativa + "/" + nome


def controlla_include(radice, percorso, cartelle):
    cartella = percorso.split("/")[0]
    errori = []
    with open(os.path.join(radice, percorso), encoding="utf-8", errors="replace") as f:
        for numero, riga in enumerate(f, 1):
            m = INCLUDE.match(riga)
            if not m:
                continue
            incluso = m.group(1)
            prima = incluso.split("/")[0]
            # Only the program's own paths ("core/...", "workspace/...") are ruled; Qt's headers
            # and a file's neighbours ("MappaDati.h") are not.
            if "/" not in incluso or prima not in cartelle:
                continue
            if not ammesso(cartella, prima):
                verso = "verso l'alto"
                if cartella in STRATI and prima in STRATI:
                    if STRATI[prima][0] == STRATI[cartella][0]:
                        verso = "di lato"
                elif cartella not in STRATI:
                    verso = "fuori dal suo ambito"
                errori.append(
                    '%s:%d: #include "%s" va %s: %s non può usare %s'
                    % (percorso, numero, incluso, verso, descrivi(cartella), descrivi(prima))
                )
    return errori


def controlla_cmake(radice, percorso):
    """The folder's sources go to its own layer; layers link only lower layers."""
    cartella = percorso.split("/")[0]
    errori = []
    with open(os.path.join(radice, percorso), encoding="utf-8", errors="replace") as f:
        testo = f.read()

    def riga(posizione):
        return testo.count("\n", 0, posizione) + 1

    if cartella in STRATI:
        atteso = STRATI[cartella][1]
        for m in SORGENTI_CMAKE.finditer(testo):
            if m.group(1) != atteso:
                errori.append(
                    "%s:%d: i sorgenti di %s vanno in %s, non in %s"
                    % (percorso, riga(m.start()), cartella, atteso, m.group(1))
                )
    for schema in (STRATO_CMAKE, COLLEGAMENTI_CMAKE):
        for m in schema.finditer(testo):
            parole = m.group(1).split()
            if not parole:
                continue
            rango = rango_bersaglio(parole[0])
            if rango is None:
                continue
            for dipendenza in parole[1:]:
                altro = rango_bersaglio(dipendenza)
                if altro is not None and altro >= rango:
                    errori.append(
                        "%s:%d: %s (livello %d) non può collegare %s (livello %d)"
                        % (percorso, riga(m.start()), parole[0], rango, dipendenza, altro)
                    )
    return errori


def controlla(radice):
    cartelle = set(STRATI) | set(FUORI_STRATI)
    errori = []
    for percorso in sorgenti(radice):
        if percorso.endswith("CMakeLists.txt"):
            errori += controlla_cmake(radice, percorso)
        else:
            errori += controlla_include(radice, percorso, cartelle)
    principale = os.path.join(radice, "CMakeLists.txt")
    if os.path.isfile(principale):
        errori += controlla_cmake(radice, "CMakeLists.txt")
    return errori


def main(argomenti=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument(
        "--radice",
        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
        help="the root of the source tree (default: the tree of this script)",
    )
    opzioni = parser.parse_args(argomenti)
    errori = controlla(os.path.abspath(opzioni.radice))
    for e in errori:
        print(e)
    if errori:
        print("%d dipendenze tra livelli non ammesse." % len(errori), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
