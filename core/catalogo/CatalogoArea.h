#pragma once

#include "core/catalogo/EdizioneCarte.h"

#include <QString>
#include <QStringList>

#include <array>

// The political catalog of the area the pupil chose, and the provinces of Italy.
// Every count is the highest index in use (the element count minus one); consumers loop
// from 0 to it inclusive. A load overwrites the rows it writes and clears nothing else.
struct CatalogoArea {
    static constexpr int MassimoElementi = 101; // indices 0..100
    static constexpr int MassimoProvince = 151; // rows 0..150

    std::array<QString, MassimoElementi> ElencoNomi;
    std::array<qint16, MassimoElementi> ClasseColore{};
    qint16 NumeroElementi = -1;

    // Column 0: "Provincia di Torino"; column 1: its region, spelled as in the Italy table.
    std::array<std::array<QString, 2>, MassimoProvince> ElencoProvince;
    std::array<qint16, MassimoProvince> ClasseProvincia{};
    qint16 NumeroProvince = -1;
};

// Every loader and table below takes the edition of the political maps (EdizioneCarte.h): by
// default the current user's, so that the catalog always matches the maps the keys resolve to.
// The 2005 tables are the program's own; the current ones come from the map generator.
void CaricaRegioniItalia(CatalogoArea& c, EdizioneCarte e = EdizioneUtente());
void CaricaNazioniEuropa(CatalogoArea& c, EdizioneCarte e = EdizioneUtente());
void CaricaNazioniAfrica(CatalogoArea& c, EdizioneCarte e = EdizioneUtente());
void CaricaNazioniAsia(CatalogoArea& c, EdizioneCarte e = EdizioneUtente());
void CaricaNazioniAmericacs(CatalogoArea& c, EdizioneCarte e = EdizioneUtente());
void CaricaNazioniSudamerica(CatalogoArea& c, EdizioneCarte e = EdizioneUtente());
void CaricaNazioniOceania(CatalogoArea& c, EdizioneCarte e = EdizioneUtente());
// 103 provinces (2005) or 107 provinces and metropolitan cities (current edition).
void CaricaProvince(CatalogoArea& c, EdizioneCarte e = EdizioneUtente());

// The seven area keys, in the order of the area menu's tiles.
const QStringList& ChiaviAree();
// The position of an area key in ChiaviAree() (Italia 0 ... Australia 6); -1 for any other text.
int IndiceArea(const QString& area);

// Runs the political loader of an area key ("Italia", "Europa", ...). Returns false, and
// leaves the catalog unchanged, for an unknown key.
bool CaricaCatalogoPolitico(CatalogoArea& c, const QString& area,
                            EdizioneCarte e = EdizioneUtente());

// The names and classes of an area's table without touching any catalog (for tools and checks).
struct VoceCatalogo {
    QString nome;
    int classe = 0;
};
QList<VoceCatalogo> TabellaPolitica(const QString& area, EdizioneCarte e = EdizioneUtente());

// The provinces of one region, in table order, with their classes.
QList<VoceCatalogo> ProvinceDellaRegione(const QString& regione,
                                         EdizioneCarte e = EdizioneUtente());
