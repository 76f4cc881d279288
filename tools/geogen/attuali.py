#!/usr/bin/python3
"""The current edition of the political maps ("Carte politiche: attuali"), beside the 2005 one.

Writes the 27 political maps of the current edition under data/mappe/attuali/ and, from the
same run, their tables (names, colour classes) as core/catalogo/CatalogoAttuale.cpp, so that
the maps and the tables cannot disagree.  The rules (which states, which names, contested
borders, order of the tables, colour classes) are written in data/mappe/FONTI_ATTUALI.md.

    /usr/bin/python3 attuali.py                 # every map, then the tables
    /usr/bin/python3 attuali.py Africa Lazio    # only these maps, then the tables
    /usr/bin/python3 attuali.py --tabelle       # only the tables, from the committed maps
"""

import json
import os
import sys

from shapely.geometry import Polygon, shape

import aree
import catalogo
import comune
import controlla
import italia
import mondo
from comune import solo_poligoni, unione

# The date of the borders shown ("Confini: giugno 2023"): the ISTAT boundaries of the provinces;
# the world's states are those of that date (no state was born or renamed between the world
# data, Natural Earth 4.1.0 of 2018, and June 2023 but North Macedonia, a name only).
DATA_CONFINI = "giugno 2023"
TABELLE = os.path.join(comune.RADICE, "core", "catalogo", "CatalogoAttuale.cpp")

# The 1949-1967 line between Israel and Syria (the Golan's western edge), traced from the
# Lebanese border near Ghajar along the upper Jordan and the eastern shore of the Sea of
# Galilee to the Yarmouk at al-Hamma, then closed around everything east of it.  About 2 km
# accurate: less than a pixel on the Asia map.
GOLAN = [(35.62, 33.30), (35.63, 33.275), (35.66, 33.25), (35.645, 33.20), (35.63, 33.10),
         (35.625, 33.00), (35.63, 32.91), (35.645, 32.86), (35.645, 32.80), (35.655, 32.72),
         (35.665, 32.68), (36.3, 32.6), (36.3, 33.6), (35.62, 33.6)]
# area -> [(element, sources, the same element's name in the 2005 table or None)], in table
# order.  Sources as in mondo.ELEMENTI: a Natural Earth unit, or (unit, part selector).
ELEMENTI = {
    "Europa": [
        ("Islanda", ["Iceland"], "Islanda"),
        ("Irlanda", ["Ireland"], "Irlanda"),
        ("Regno Unito", ["United Kingdom", "Isle of Man", "Jersey", "Guernsey"], "Regno Unito"),
        ("Portogallo", ["Portugal"], "Portogallo"),
        ("Spagna", ["Spain"], "Spagna"),
        ("Andorra", ["Andorra"], "Andorra"),
        ("Francia", ["France"], "Francia"),
        ("Principato di Monaco", ["Monaco"], "Principato di Monaco"),
        ("Italia", ["Italy"], "Italia"),
        ("Repubblica di San Marino", ["San Marino"], "Repubblica di San Marino"),
        ("Città del Vaticano", ["Vatican"], "Città del Vaticano"),
        ("Svizzera", ["Switzerland"], "Svizzera"),
        ("Liechtenstein", ["Liechtenstein"], "Liechtenstein"),
        ("Lussemburgo", ["Luxembourg"], "Lussemburgo"),
        ("Belgio", ["Belgium"], "Belgio"),
        ("Paesi Bassi", ["Netherlands"], ("Paesi bassi", "Paesi Bassi")),
        ("Germania", ["Germany"], "Germania"),
        ("Danimarca", ["Denmark", "Faeroe Is."], "Danimarca"),
        ("Austria", ["Austria"], "Austria"),
        ("Repubblica Ceca", ["Czechia"], "Repubblica Ceca"),
        ("Slovenia", ["Slovenia"], "Slovenia"),
        ("Croazia", ["Croatia"], "Croazia"),
        ("Bosnia ed Erzegovina", ["Bosnia and Herz."], ("Bosnia Erzegovina", "Bosnia ed Erzegovina")),
        ("Serbia", ["Serbia"], "Serbia"),
        ("Montenegro", ["Montenegro"], None),
        ("Kosovo", ["Kosovo"], None),
        ("Albania", ["Albania"], "Albania"),
        ("Macedonia del Nord", ["Macedonia"], "Macedonia"),
        ("Grecia", ["Greece"], "Grecia"),
        ("Bulgaria", ["Bulgaria"], "Bulgaria"),
        ("Romania", ["Romania"], "Romania"),
        ("Moldavia", ["Moldova"], "Moldavia"),
        ("Ungheria", ["Hungary"], "Ungheria"),
        ("Slovacchia", ["Slovakia"], "Slovacchia"),
        ("Polonia", ["Poland"], "Polonia"),
        ("Bielorussia", ["Belarus"], "Bielorussia"),
        ("Ucraina", ["Ukraine", ("Russia", "crimea")], "Ucraina"),
        ("Lituania", ["Lithuania"], "Lituania"),
        ("Lettonia", ["Latvia"], "Lettonia"),
        ("Estonia", ["Estonia"], "Estonia"),
        ("Russia", [("Russia", "-crimea")], "Russia"),
        ("Finlandia", ["Finland", "Åland"], "Finlandia"),
        ("Svezia", ["Sweden"], "Svezia"),
        ("Norvegia", ["Norway"], "Norvegia"),
        ("Turchia Europea", [("Turkey", "tracia")], "Turchia Europea"),
        ("Cipro", ["Cyprus", "N. Cyprus", "Cyprus U.N. Buffer Zone", "Dhekelia", "Akrotiri"],
         "Cipro"),
        ("Malta", ["Malta"], "Malta"),
    ],
    "Africa": [
        ("Sahara Occidentale", ["W. Sahara"], "Sahara Occidentale"),
        ("Marocco", ["Morocco"], "Marocco"),
        ("Algeria", ["Algeria"], "Algeria"),
        ("Tunisia", ["Tunisia"], "Tunisia"),
        ("Libia", ["Libya"], "Libia"),
        ("Egitto", ["Egypt"], "Egitto"),
        ("Mauritania", ["Mauritania"], "Mauritania"),
        ("Mali", ["Mali"], "Mali"),
        ("Niger", ["Niger"], "Niger"),
        ("Ciad", ["Chad"], "Ciad"),
        ("Sudan", ["Sudan"], "Sudan"),
        ("Sud Sudan", ["S. Sudan"], None),
        ("Etiopia", ["Ethiopia"], "Etiopia"),
        ("Eritrea", ["Eritrea"], "Eritrea"),
        ("Gibuti", ["Djibouti"], None),
        ("Somalia", ["Somalia", "Somaliland"], "Somalia"),
        ("Gambia", ["Gambia"], "Gambia"),
        ("Senegal", ["Senegal"], "Senegal"),
        ("Guinea Bissau", ["Guinea-Bissau"], "Guinea Bissau"),
        ("Guinea", ["Guinea"], "Guinea"),
        ("Sierra Leone", ["Sierra Leone"], "Sierra Leone"),
        ("Liberia", ["Liberia"], "Liberia"),
        ("Costa d'Avorio", ["Côte d'Ivoire"], "Costa d'Avorio"),
        ("Burkina Faso", ["Burkina Faso"], ("Burkina", "Burkina Faso")),
        ("Ghana", ["Ghana"], "Ghana"),
        ("Togo", ["Togo"], "Togo"),
        ("Benin", ["Benin"], "Benin"),
        ("Nigeria", ["Nigeria"], "Nigeria"),
        ("Camerun", ["Cameroon"], "Camerun"),
        ("Repubblica Centrafricana", ["Central African Rep."], "Repubblica Centrafricana"),
        ("Uganda", ["Uganda"], "Uganda"),
        ("Kenya", ["Kenya"], "Kenya"),
        ("Guinea Equatoriale", ["Eq. Guinea"], "Guinea Equatoriale"),
        ("Gabon", ["Gabon"], "Gabon"),
        ("Congo", ["Congo"], "Congo"),
        ("Repubblica Democratica del Congo", ["Dem. Rep. Congo"],
         ("Zaire", "Repubblica Democratica del Congo")),
        ("Ruanda", ["Rwanda"], "Ruanda"),
        ("Burundi", ["Burundi"], "Burundi"),
        ("Tanzania", ["Tanzania"], "Tanzania"),
        ("Angola", ["Angola"], "Angola"),
        ("Zambia", ["Zambia"], "Zambia"),
        ("Malawi", ["Malawi"], "Malawi"),
        ("Mozambico", ["Mozambique"], "Mozambico"),
        ("Namibia", ["Namibia"], "Namibia"),
        ("Botswana", ["Botswana"], "Botswana"),
        ("Zimbabwe", ["Zimbabwe"], "Zimbabwe"),
        ("Repubblica Sudafricana", ["South Africa"], "Repubblica Sudafricana"),
        ("Lesotho", ["Lesotho"], "Lesotho"),
        ("eSwatini", ["eSwatini"], "Swaziland"),
        ("Madagascar", ["Madagascar"], "Madagascar"),
        ("Canarie (Spagna)", [("Spain", "canarie")], "Canarie (Spagna)"),
        ("Capo Verde", ["Cabo Verde"], "Capo Verde"),
        ("São Tomé e Príncipe", ["São Tomé and Principe"],
         ("Sao Tomè e Principe", "São Tomé e Príncipe")),
        ("Isole Comore", ["Comoros"], "Isole Comore"),
        ("Seychelles", ["Seychelles"], "Seychelles"),
        ("Riunione (Francia)", [("France", "reunion")], ("Reunion (Francia)", "Riunione (Francia)")),
        ("Mauritius", ["Mauritius"], "Mauritius"),
    ],
    "Asia": [
        ("Turchia", ["Turkey"], "Turchia"),
        ("Georgia", ["Georgia"], None),
        ("Armenia", ["Armenia"], None),
        ("Azerbaigian", ["Azerbaijan"], None),
        ("Israele", ["Israel"], "Israele"),
        ("Libano", ["Lebanon"], "Libano"),
        ("Siria", ["Syria"], "Siria"),
        ("Giordania", ["Jordan"], "Giordania"),
        ("Iraq", ["Iraq"], "Iraq"),
        ("Kuwait", ["Kuwait"], "Kuwait"),
        ("Bahrein", ["Bahrain"], None),
        ("Qatar", ["Qatar"], None),
        ("Emirati Arabi Uniti", ["United Arab Emirates"], "Emirati Arabi Uniti"),
        ("Oman", ["Oman"], "Oman"),
        ("Yemen", ["Yemen"], "Yemen"),
        ("Arabia Saudita", ["Saudi Arabia"], "Arabia Saudita"),
        ("Iran", ["Iran"], "Iran"),
        ("Turkmenistan", ["Turkmenistan"], "Turkmenistan"),
        ("Uzbekistan", ["Uzbekistan"], "Uzbekistan"),
        ("Tagikistan", ["Tajikistan"], "Tagikistan"),
        ("Kirghizistan", ["Kyrgyzstan"], "Kirghizistan"),
        ("Kazakistan", ["Kazakhstan", "Baikonur"], "Kazakistan"),
        ("Russia", [("Russia", "-crimea")], "Russia"),
        ("Mongolia", ["Mongolia"], "Mongolia"),
        ("Corea del Nord", ["North Korea"], "Corea del Nord"),
        ("Corea del Sud", ["South Korea"], "Corea del Sud"),
        ("Giappone", ["Japan"], "Giappone"),
        ("Afghanistan", ["Afghanistan"], "Afghanistan"),
        ("Pakistan", ["Pakistan"], "Pakistan"),
        ("India", ["India"], "India"),
        ("Sri Lanka", ["Sri Lanka"], "Sri Lanka"),
        ("Nepal", ["Nepal"], "Nepal"),
        ("Bhutan", ["Bhutan"], "Bhutan"),
        ("Bangladesh", ["Bangladesh"], "Bangladesh"),
        ("Cina", ["China", "Hong Kong", "Macao"], "Cina"),
        ("Taiwan", ["Taiwan"], "Taiwan"),
        ("Myanmar (Birmania)", ["Myanmar"], "Myanmar (Birmania)"),
        ("Thailandia", ["Thailand"], "Thailandia"),
        ("Laos", ["Laos"], "Laos"),
        ("Cambogia", ["Cambodia"], "Cambogia"),
        ("Vietnam", ["Vietnam"], ("Viet Nam", "Vietnam")),
        ("Filippine", ["Philippines"], "Filippine"),
        ("Malaysia", ["Malaysia"], "Malaysia"),
        ("Brunei", ["Brunei"], None),
        ("Singapore", ["Singapore"], "Singapore"),
        ("Indonesia", ["Indonesia"], "Indonesia"),
        ("Timor Est", ["Timor-Leste"], ("Timor", "Timor Est")),
        ("Maldive", ["Maldives"], "Maldive"),
    ],
    "Americacs": [
        ("Alaska (Stati Uniti)", [("United States of America", "alaska")], "Alaska (Stati Uniti)"),
        ("Canada", ["Canada"], "Canada"),
        ("Groenlandia (Danimarca)", ["Greenland"], "Groenlandia (Danimarca)"),
        ("Stati Uniti", [("United States of America", "-alaska")], "Stati Uniti"),
        ("Messico", ["Mexico"], "Messico"),
        ("Guatemala", ["Guatemala"], "Guatemala"),
        ("Belize", ["Belize"], "Belize"),
        ("El Salvador", ["El Salvador"], "El Salvador"),
        ("Honduras", ["Honduras"], "Honduras"),
        ("Nicaragua", ["Nicaragua"], "Nicaragua"),
        ("Costa Rica", ["Costa Rica"], "Costa Rica"),
        ("Panama", ["Panama"], "Panama"),
        ("Cuba", ["Cuba", "USNB Guantanamo Bay"], "Cuba"),
        ("Giamaica", ["Jamaica"], "Giamaica"),
        ("Bahama", ["Bahamas"], "Bahama"),
        ("Haiti", ["Haiti"], "Haiti"),
        ("Repubblica Dominicana", ["Dominican Rep."], "Repubblica Dominicana"),
        ("Puerto Rico (Stati Uniti)", ["Puerto Rico"], "Puerto Rico (Stati Uniti)"),
        ("Saint Kitts e Nevis", ["St. Kitts and Nevis"], None),
        ("Antigua e Barbuda", ["Antigua and Barb."], None),
        ("Dominica", ["Dominica"], None),
        ("Saint Lucia", ["Saint Lucia"], None),
        ("Saint Vincent e Grenadine", ["St. Vin. and Gren."], None),
        ("Barbados", ["Barbados"], None),
        ("Grenada", ["Grenada"], None),
    ],
    "Sudamerica": [
        ("Colombia", ["Colombia"], "Colombia"),
        ("Venezuela", ["Venezuela"], "Venezuela"),
        ("Trinidad e Tobago", ["Trinidad and Tobago"],
         ("Trinidad and Tobago", "Trinidad e Tobago")),
        ("Guyana", ["Guyana"], "Guyana"),
        ("Suriname", ["Suriname"], "Suriname"),
        ("Guiana Francese", [("France", "guiana")], "Guiana Francese"),
        ("Ecuador", ["Ecuador"], "Ecuador"),
        ("Perù", ["Peru"], "Perù"),
        ("Brasile", ["Brazil"], "Brasile"),
        ("Bolivia", ["Bolivia"], "Bolivia"),
        ("Cile", ["Chile"], "Cile"),
        ("Argentina", ["Argentina"], "Argentina e Isole Falkland"),
        ("Isole Falkland (Regno Unito)", ["Falkland Is."], None),
        ("Paraguay", ["Paraguay"], "Paraguay"),
        ("Uruguay", ["Uruguay"], "Uruguay"),
    ],
    "Australia": [
        ("Australia", ["Australia", "Ashmore and Cartier Is.", "Coral Sea Is.", "Norfolk Island"],
         "Australia"),
        ("Nuova Zelanda", ["New Zealand"], "Nuova Zelanda"),
        ("Papua Nuova Guinea", ["Papua New Guinea"], "Papua Nuova Guinea"),
        ("Palau", ["Palau"], None),
        ("Stati Federati di Micronesia", ["Micronesia"], None),
        ("Isole Marshall", ["Marshall Is."], None),
        ("Nauru", ["Nauru"], None),
        ("Kiribati", ["Kiribati"], None),
        ("Isole Salomone", ["Solomon Is."], None),
        ("Vanuatu", ["Vanuatu"], None),
        ("Figi", ["Fiji"], None),
        ("Tuvalu", ["Tuvalu"], None),
        ("Samoa", ["Samoa"], None),
        ("Tonga", ["Tonga"], None),
    ],
}

# The 107 provinces and metropolitan cities of June 2023: the ISTAT province name (as in the
# comuni's "prov_name") -> the table's name.  Regions in alphabetical order, as in the 2005
# table; within a region the 2005 order, each new province next to the one it came from.
PROVINCE = {
    "Abruzzo": [("L'Aquila", "Provincia dell'Aquila"), ("Teramo", "Provincia di Teramo"),
                ("Pescara", "Provincia di Pescara"), ("Chieti", "Provincia di Chieti")],
    "Basilicata": [("Matera", "Provincia di Matera"), ("Potenza", "Provincia di Potenza")],
    "Calabria": [("Cosenza", "Provincia di Cosenza"), ("Crotone", "Provincia di Crotone"),
                 ("Catanzaro", "Provincia di Catanzaro"),
                 ("Vibo Valentia", "Provincia di Vibo Valentia"),
                 ("Reggio di Calabria", "Città metropolitana di Reggio Calabria")],
    "Campania": [("Caserta", "Provincia di Caserta"), ("Benevento", "Provincia di Benevento"),
                 ("Napoli", "Città metropolitana di Napoli"),
                 ("Avellino", "Provincia di Avellino"), ("Salerno", "Provincia di Salerno")],
    "Emilia Romagna": [("Piacenza", "Provincia di Piacenza"), ("Parma", "Provincia di Parma"),
                       ("Reggio nell'Emilia", "Provincia di Reggio Emilia"),
                       ("Modena", "Provincia di Modena"),
                       ("Bologna", "Città metropolitana di Bologna"),
                       ("Ferrara", "Provincia di Ferrara"), ("Ravenna", "Provincia di Ravenna"),
                       ("Forlì-Cesena", "Provincia di Forlì-Cesena"),
                       ("Rimini", "Provincia di Rimini")],
    "Friuli Venezia Giulia": [("Pordenone", "Provincia di Pordenone"),
                              ("Udine", "Provincia di Udine"),
                              ("Gorizia", "Provincia di Gorizia"),
                              ("Trieste", "Provincia di Trieste")],
    "Lazio": [("Viterbo", "Provincia di Viterbo"), ("Rieti", "Provincia di Rieti"),
              ("Roma", "Città metropolitana di Roma Capitale"),
              ("Frosinone", "Provincia di Frosinone"), ("Latina", "Provincia di Latina")],
    "Liguria": [("Imperia", "Provincia di Imperia"), ("Savona", "Provincia di Savona"),
                ("Genova", "Città metropolitana di Genova"),
                ("La Spezia", "Provincia della Spezia")],
    "Lombardia": [("Sondrio", "Provincia di Sondrio"), ("Varese", "Provincia di Varese"),
                  ("Como", "Provincia di Como"), ("Lecco", "Provincia di Lecco"),
                  ("Bergamo", "Provincia di Bergamo"), ("Brescia", "Provincia di Brescia"),
                  ("Milano", "Città metropolitana di Milano"),
                  ("Monza e della Brianza", "Provincia di Monza e della Brianza"),
                  ("Pavia", "Provincia di Pavia"), ("Lodi", "Provincia di Lodi"),
                  ("Cremona", "Provincia di Cremona"), ("Mantova", "Provincia di Mantova")],
    "Marche": [("Pesaro e Urbino", "Provincia di Pesaro e Urbino"),
               ("Ancona", "Provincia di Ancona"), ("Macerata", "Provincia di Macerata"),
               ("Fermo", "Provincia di Fermo"), ("Ascoli Piceno", "Provincia di Ascoli Piceno")],
    "Molise": [("Isernia", "Provincia di Isernia"), ("Campobasso", "Provincia di Campobasso")],
    "Piemonte": [("Verbano-Cusio-Ossola", "Provincia del Verbano-Cusio-Ossola"),
                 ("Vercelli", "Provincia di Vercelli"), ("Biella", "Provincia di Biella"),
                 ("Novara", "Provincia di Novara"), ("Torino", "Città metropolitana di Torino"),
                 ("Asti", "Provincia di Asti"), ("Alessandria", "Provincia di Alessandria"),
                 ("Cuneo", "Provincia di Cuneo")],
    "Puglia": [("Foggia", "Provincia di Foggia"),
               ("Barletta-Andria-Trani", "Provincia di Barletta-Andria-Trani"),
               ("Bari", "Città metropolitana di Bari"), ("Taranto", "Provincia di Taranto"),
               ("Brindisi", "Provincia di Brindisi"), ("Lecce", "Provincia di Lecce")],
    "Sardegna": [("Sassari", "Provincia di Sassari"), ("Nuoro", "Provincia di Nuoro"),
                 ("Oristano", "Provincia di Oristano"),
                 ("Sud Sardegna", "Provincia del Sud Sardegna"),
                 ("Cagliari", "Città metropolitana di Cagliari")],
    "Sicilia": [("Messina", "Città metropolitana di Messina"),
                ("Palermo", "Città metropolitana di Palermo"),
                ("Trapani", "Provincia di Trapani"), ("Agrigento", "Provincia di Agrigento"),
                ("Caltanissetta", "Provincia di Caltanissetta"), ("Enna", "Provincia di Enna"),
                ("Catania", "Città metropolitana di Catania"),
                ("Ragusa", "Provincia di Ragusa"), ("Siracusa", "Provincia di Siracusa")],
    "Toscana": [("Massa-Carrara", "Provincia di Massa-Carrara"), ("Lucca", "Provincia di Lucca"),
                ("Pistoia", "Provincia di Pistoia"), ("Prato", "Provincia di Prato"),
                ("Firenze", "Città metropolitana di Firenze"),
                ("Arezzo", "Provincia di Arezzo"), ("Pisa", "Provincia di Pisa"),
                ("Livorno", "Provincia di Livorno"), ("Siena", "Provincia di Siena"),
                ("Grosseto", "Provincia di Grosseto")],
    "Trentino Alto Adige": [("Trento", "Provincia autonoma di Trento"),
                            ("Bolzano/Bozen", "Provincia autonoma di Bolzano")],
    "Umbria": [("Terni", "Provincia di Terni"), ("Perugia", "Provincia di Perugia")],
    "Valle d'Aosta": [("Valle d'Aosta/Vallée d'Aoste", "Provincia di Aosta")],
    "Veneto": [("Belluno", "Provincia di Belluno"), ("Vicenza", "Provincia di Vicenza"),
               ("Treviso", "Provincia di Treviso"),
               ("Venezia", "Città metropolitana di Venezia"), ("Verona", "Provincia di Verona"),
               ("Padova", "Provincia di Padova"), ("Rovigo", "Provincia di Rovigo")],
}


class EdizioneAttuale(italia.Edizione2004):
    """Italy's provinces and regions as ISTAT draws them in June 2023 (italia.Edizione2004
    asks the same of the 2004 tables)."""
    tipo = "attuale"
    _nomi = {breve: nome for righe in PROVINCE.values() for breve, nome in righe}

    @staticmethod
    def provincia(p):
        return p["prov_name"]

    @classmethod
    def nome(cls, breve):
        if breve not in cls._nomi:
            raise SystemExit(f"Provincia ISTAT senza nome nella tabella: {breve!r}")
        return cls._nomi[breve]

    @staticmethod
    def province():
        return [(nome, reg) for reg in sorted(PROVINCE) for _, nome in PROVINCE[reg]]

    @staticmethod
    def regioni():
        return list(aree.REGIONI)


def unita_attuali():
    """The Natural Earth units with the borders Italy recognises: the Golan in Syria (the whole
    of Western Sahara is already mondo.carica_mondo's, for both editions).  Crimea, Kosovo,
    Northern Cyprus and Somaliland are handled by the tables (ELEMENTI)."""
    unita = dict(mondo.carica_mondo())
    golan = Polygon(GOLAN)
    unita["Syria"] = unione([unita["Syria"], solo_poligoni(unita["Israel"].intersection(golan))])
    unita["Israel"] = solo_poligoni(unita["Israel"].difference(golan))
    return unita


def genera_mondo(area, unita):
    tabella = [(nome, fonti) for nome, fonti, _ in ELEMENTI[area]]
    elementi, sfondo = mondo.costruisci(area, tabella, unita)
    return comune.scrivi(area, comune.componi(area, elementi, sfondo), "attuale")


# --- colour classes ----------------------------------------------------------------------------


def vicini_della_mappa(nome):
    """Pairs of elements of a current map that share a border, with the looser of the two
    neighbour rules (the generator's check and the C++ test's), so the colouring satisfies both."""
    with open(aree.percorso_mappa(comune.DATI, nome, "attuale"), encoding="utf-8") as fh:
        doc = json.load(fh)
    el = [f for f in doc["features"] if f["properties"]["role"] == "element"]
    xmin, ymin, xmax, ymax = doc["orbisto"]["bounds"]
    lato = max(xmax - xmin, ymax - ymin)
    coppie = set(controlla.vicini(el, aree.passo(nome)))
    coppie |= controlla.vicini(el, lato * 1e-4 / 2.5, minimo=lato * 1e-3)
    return [f["properties"]["name"] for f in el], coppie


def colora(nomi, coppie, preferite):
    """Four colour classes for nomi (in table order) such that no pair of neighbours shares
    one, changing as few of the preferred classes (the 2005 ones) as possible; elements
    without a preference take the free class used least so far.  Exact branch and bound: the
    maps have at most a few dozen elements and the 2005 classes nearly fit."""
    vicini = {n: set() for n in nomi}
    for a, b in coppie:
        vicini[a].add(b)
        vicini[b].add(a)
    # Most constrained first, then table order: the search closes early.
    ordine = sorted(nomi, key=lambda n: (-len(vicini[n]), nomi.index(n)))
    migliore = [None, len(nomi) + 1]
    scelta = {}
    passi = [0]

    def cerca(i, costo):
        passi[0] += 1
        if passi[0] > 2_000_000:
            raise SystemExit("Colorazione: ricerca troppo lunga")
        if costo >= migliore[1]:
            return
        if i == len(ordine):
            migliore[0], migliore[1] = dict(scelta), costo
            return
        n = ordine[i]
        usate = {scelta[v] for v in vicini[n] if v in scelta}
        p = preferite.get(n)
        if p is not None:
            candidati = [p] + [c for c in range(4) if c != p]
        else:
            # A new element takes the class used least so far (the Pacific states are not all
            # the colour of Australia).
            uso = [sum(1 for v in scelta.values() if v == c) for c in range(4)]
            candidati = sorted(range(4), key=lambda c: (uso[c], c))
        for c in candidati:
            if c in usate:
                continue
            scelta[n] = c
            cerca(i + 1, costo + (1 if p is not None and c != p else 0))
            del scelta[n]

    cerca(0, 0)
    if migliore[0] is None:
        raise SystemExit("Colorazione a quattro colori impossibile")
    return [(n, migliore[0][n]) for n in nomi]


def preferenze_2005(area):
    """The 2005 classes of the current elements of a world area, by their 2005 name."""
    classi = dict(catalogo.tabella(area))
    out = {}
    for nome, _, vecchio in ELEMENTI[area]:
        for v in (vecchio if isinstance(vecchio, tuple) else (vecchio,)):
            if v in classi:
                out[nome] = classi[v]
                break
    return out


# ISTAT short names that the 2005 table writes otherwise (letters only, lower case).
_BREVI_2005 = {"reggiodicalabria": "reggiocalabria", "reggionellemilia": "reggioemilia",
               "pesaroeurbino": "pesarourbino", "valledaostavalléedaoste": "aosta",
               "bolzanobozen": "bolzano", "caltanissetta": "caltanisetta"}


def _lettere(testo):
    return "".join(c for c in testo.lower() if c.isalnum())


def preferenze_province_2005(regione):
    """The 2005 classes of the provinces whose name the 2005 table already had (the 2005 names
    without "Provincia di", compared by their letters)."""
    classi = {}
    for n, c in catalogo.province_della_regione(regione):
        breve = n.removeprefix("Provincia di ").removeprefix("Provincia del ")
        classi[_lettere(breve).replace("caltanissetta", "caltanisetta")] = c
    out = {}
    for breve, nome in PROVINCE[regione]:
        for k in (_lettere(breve), _BREVI_2005.get(_lettere(breve))):
            if k in classi:
                out[nome] = classi[k]
                break
    return out


def tabelle():
    """{map: [(name, class)]} for the six world areas, Italy and every region, from the
    committed current maps."""
    out = {}
    for nome in list(aree.AREE) + list(aree.REGIONI):
        nomi_mappa, coppie = vicini_della_mappa(nome)
        if nome in ELEMENTI:
            nomi = [n for n, _, _ in ELEMENTI[nome]]
            preferite = preferenze_2005(nome)
        elif nome == "Italia":
            nomi = list(aree.REGIONI)
            preferite = dict(catalogo.tabella("Italia"))
        else:
            nomi = [n for _, n in PROVINCE[nome]]
            preferite = preferenze_province_2005(nome)
        if sorted(nomi) != sorted(nomi_mappa):
            raise SystemExit(f"{nome}: la mappa e la tabella non hanno gli stessi elementi: "
                             f"{set(nomi) ^ set(nomi_mappa)}")
        out[nome] = colora(nomi, coppie, preferite)
        cambiate = [n for n, c in out[nome] if n in preferite and preferite[n] != c]
        if cambiate:
            print(f"  {nome}: classi diverse dal 2005 per {', '.join(cambiate)}")
    return out


# --- the C++ table file ------------------------------------------------------------------------

TESTA = """\
// The political tables of the current edition ("Carte politiche: attuali"). Written by
// tools/geogen/attuali.py together with the maps of data/mappe/attuali/, from the same rows, so
// that every name is the name of one map element and every class differs from its neighbours'
// classes: edit the rows there and run "tools/geogen/genera.sh attuali", not this file.
#include "core/catalogo/TabelleAttuali.h"

namespace {

// clang-format off
"""

CODA = """\
// clang-format on

struct TabellaArea {
    const char16_t* area;
    std::span<const RigaPolitica> righe;
};

const TabellaArea tabelle[] = {
{ELENCO}
};

} // namespace

std::span<const RigaPolitica> TabellaAttuale(const QString& area) {
    for (const TabellaArea& t : tabelle)
        if (area == QStringView(t.area))
            return t.righe;
    return {};
}

std::span<const RigaProvincia> ProvinceAttuali() {
    return tabellaProvince;
}

QString DataConfiniAttuali() {
    return QStringLiteral("{DATA}");
}
"""


def scrivi_tabelle(tab):
    parti = [TESTA]
    elenco = []
    for area in aree.AREE:
        parti.append(f"const RigaPolitica tabella{area}[] = {{\n")
        parti += [f"    {{{comune.letterale_cpp(n)}, {c}}},\n" for n, c in tab[area]]
        parti.append("};\n")
        elenco.append(f"    {{{comune.letterale_cpp(area)}, tabella{area}}},")
    parti.append("const RigaProvincia tabellaProvince[] = {\n")
    for reg in sorted(PROVINCE):
        parti += [f"    {{{comune.letterale_cpp(n)}, {comune.letterale_cpp(reg)}, {c}}},\n" for n, c in tab[reg]]
    parti.append("};\n\n")
    parti.append(CODA.replace("{ELENCO}", "\n".join(elenco)).replace("{DATA}", DATA_CONFINI))
    comune.scrivi_cpp(TABELLE, "".join(parti))
    print(os.path.relpath(TABELLE, comune.RADICE))


def main(argv):
    solo_tabelle = "--tabelle" in argv
    scelte = [a for a in argv[1:] if a != "--tabelle"]
    if not solo_tabelle:
        scelte = scelte or list(aree.AREE) + list(aree.REGIONI)
        for s in scelte:
            if s not in aree.AREE and s not in aree.REGIONI:
                raise SystemExit(f"Mappa sconosciuta: {s}")
        mondiali = [s for s in scelte if s in ELEMENTI]
        if mondiali:
            unita = unita_attuali()
            for a in mondiali:
                print(a, "(attuale)")
                genera_mondo(a, unita)
        italiane = [s for s in scelte if s == "Italia" or s in aree.REGIONI]
        if italiane:
            italia.genera(italiane, EdizioneAttuale)
    scrivi_tabelle(tabelle())


if __name__ == "__main__":
    main(sys.argv)
