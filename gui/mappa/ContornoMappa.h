#pragma once

#include "core/catalogo/EdizioneCarte.h"
#include "gui/mappa/ModelloMappa.h"

#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

// The black-and-white outline of a map: the borders of every area (elements and the land around
// them) and the border lines, black on white, with no names and no fill. Built once from the
// atlas's own map file and drawn as vectors at any size, so a printed sheet is crisp at the
// printer's resolution.
class ContornoMappa {
public:
    ContornoMappa() = default;
    explicit ContornoMappa(std::shared_ptr<const DatiMappa> dati);

    // The outline sheet of an area ("Italia" with its twenty regions, "Europa", ...), from the
    // area's political map of the edition (by default the user's), with the edition's borders
    // line under it ("Confini: 2005"); the area is compared without regard to case. An empty
    // outline (Valido() false) for an unknown area or a missing map file; errore then says why.
    static ContornoMappa DellArea(const QString& area, QString* errore = nullptr,
                                  EdizioneCarte edizione = EdizioneUtente());
    // The canonical area key of an area name, empty when it is none of the seven.
    static QString AreaDelFoglio(const QString& area);

    bool Valido() const { return dati_ != nullptr; }
    const DatiMappa* Dati() const { return dati_.get(); }
    // The line under the outline ("Confini: giugno 2023"); empty: none.
    void ImpostaPiede(const QString& testo) { piede_ = testo; }
    const QString& Piede() const { return piede_; }
    // The sheet's proportions, width / height: the map frame's, and the strip of the line under
    // it when there is one.
    double Proporzione() const;
    QSizeF Dimensione() const;

    // Paints the sheet into dove: white, the outline as large as dove allows with the sheet's
    // proportions, centred, and the line under it in black. The line width follows the drawing's
    // size (at least one device pixel).
    void Disegna(QPainter& p, const QRectF& dove) const;

    // The strip of the line under the outline, as a share of the outline's height.
    static constexpr double QuotaPiede = 0.07;

private:
    std::shared_ptr<const DatiMappa> dati_;
    QRectF limiti_;
    QString piede_;
    // The outline in the map plane (y pointing north) for a drawing of about 2^livello device
    // pixels: the points closer than a pixel of that drawing are left out; printing sizes get
    // every point. Built on first use and shared by the copies of this outline.
    const QPainterPath& Percorso(double latoDispositivo) const;

    struct Linea {
        QPolygonF punti;
        bool chiusa = false;
    };
    struct Percorsi {
        QList<Linea> linee;
        QHash<int, QPainterPath> livelli;
    };
    std::shared_ptr<Percorsi> percorsi_;
};
