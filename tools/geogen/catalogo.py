"""The program's political tables, read from core/catalogo/CatalogoArea.cpp (the single source of
the element names and colour classes), for cross-checks and previews.  With attuale=True, the
tables of the current edition (core/catalogo/CatalogoAttuale.cpp, written by attuali.py)."""

import os
import re

_CPP = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                    "core", "catalogo", "CatalogoArea.cpp")
_CPP_ATTUALE = os.path.join(os.path.dirname(_CPP), "CatalogoAttuale.cpp")
_TABELLE = {"Italia": "tabellaItalia", "Europa": "tabellaEuropa", "Africa": "tabellaAfrica",
            "Asia": "tabellaAsia", "Americacs": "tabellaAmericacs",
            "Sudamerica": "tabellaSudamerica", "Australia": "tabellaAustralia"}


def _file(attuale):
    return _CPP_ATTUALE if attuale else _CPP


def _blocco(nome, attuale):
    with open(_file(attuale), encoding="utf-8") as fh:
        testo = fh.read()
    m = re.search(r"\b" + nome + r"\[\]\s*=\s*\{(.*?)\n\};", testo, re.S)
    if not m:
        raise SystemExit(f"Tabella {nome} non trovata in {_file(attuale)}")
    return m.group(1)


def tabella(area, attuale=False):
    """[(name, class)] of an area, in table order."""
    righe = re.findall(r'\{u"((?:[^"\\]|\\.)*)",\s*(\d+)\}', _blocco(_TABELLE[area], attuale))
    return [(n, int(c)) for n, c in righe]


def province(attuale=False):
    """[(name, region, class)] in table order."""
    righe = re.findall(r'\{u"((?:[^"\\]|\\.)*)",\s*u"((?:[^"\\]|\\.)*)",\s*(\d+)\}',
                       _blocco("tabellaProvince", attuale))
    return [(n, r, int(c)) for n, r, c in righe]


def province_della_regione(regione, attuale=False):
    return [(n, c) for n, r, c in province(attuale) if r == regione]


def classi(nome, attuale=False):
    """name -> class for an area key or a region (its provinces)."""
    if nome in _TABELLE:
        return dict(tabella(nome, attuale))
    return dict(province_della_regione(nome, attuale))
