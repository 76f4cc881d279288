#pragma once

#include <QString>

#include <span>

// One row of a political table: the element's name, letter for letter as in its map, and its
// colour class 0..3 (a four-colouring of the map's borders).
struct RigaPolitica {
    const char16_t* nome;
    int classe;
};

// One row of a provinces table: the province's name, its region as spelled in the regions
// table, its colour class within the region.
struct RigaProvincia {
    const char16_t* nome;
    const char16_t* regione;
    int classe;
};

// The tables of the current edition of the political maps (data/mappe/attuali/), written by the
// map generator together with the maps (CatalogoAttuale.cpp).

// The table of an area key ("Italia", "Europa", ...); empty for any other text.
std::span<const RigaPolitica> TabellaAttuale(const QString& area);
// The 107 provinces and metropolitan cities, grouped by region, regions in alphabetical order.
std::span<const RigaProvincia> ProvinceAttuali();
// The date of the borders the current maps show ("giugno 2023").
QString DataConfiniAttuali();
