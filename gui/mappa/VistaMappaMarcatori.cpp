#include "gui/mappa/VistaMappa.h"

#include "gui/mappa/VistaMappaComune.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Markers: which elements are too small to be hit and get one, where markers stand so that they
// cover no other symbol, and the point and rectangle by which each element is reached.

using namespace VistaMappaComune;

void VistaMappa::decidiMarcatori() const {
    const QList<ElementoMappa>& el = dati_->elementi;
    const double r = raggioProprioLinee();
    // A line drawn over a good part of an area (a river through its lake) leaves the area its
    // own pixels.
    for (int a = 0; a < el.size(); ++a) {
        Forma& fa = forme_[a];
        if (el[a].ruolo != RuoloElemento::Elemento || el[a].forma != FormaElemento::Area ||
            el[a].categoria == u"indistinto" || fa.superficie <= 0)
            continue;
        for (int l = 0; l < el.size() && !fa.protetta; ++l) {
            if (el[l].ruolo != RuoloElemento::Elemento || el[l].forma != FormaElemento::Linea)
                continue;
            const Forma& fl = forme_[l];
            if (!fl.limiti.adjusted(-r, -r, r, r).intersects(fa.limiti))
                continue;
            double coperta = 0;
            for (const QPolygonF& parte : fl.parti)
                for (qsizetype k = 1; k < parte.size(); ++k)
                    coperta += 2 * r * lunghezzaDentro(parte[k - 1], parte[k], fa.limiti);
            fa.protetta = coperta >= 0.4 * fa.superficie;
        }
        if (fa.protetta)
            superficieProtetta_ = std::max(superficieProtetta_, fa.superficie);
    }
    // Where a marker stands: the centre of the largest ring (areas), the middle of the first
    // line (lines).
    auto posizionaMarcatore = [&](int i) {
        Forma& f = forme_[i];
        if (el[i].forma == FormaElemento::Linea && !f.parti.isEmpty() && !f.parti[0].isEmpty())
            f.centro = f.parti[0][f.parti[0].size() / 2];
    };
    simboli_.clear();
    for (int i = 0; i < el.size(); ++i) {
        if (el[i].ruolo != RuoloElemento::Elemento)
            continue;
        if (forme_[i].marcatore)
            posizionaMarcatore(i);
        if (forme_[i].marcatore || el[i].forma == FormaElemento::Punto)
            simboli_.append(i);
    }
    separaMarcatori();
    costruisciGriglia();

    // Elements that the symbols, smaller areas and lines would leave with too few pixels get a
    // marker too: smallest first, so each one sees the markers given before it.
    QList<std::pair<double, int>> daProvare;
    for (int i = 0; i < el.size(); ++i) {
        const Forma& f = forme_[i];
        if (el[i].ruolo != RuoloElemento::Elemento || el[i].forma == FormaElemento::Punto ||
            el[i].categoria == u"indistinto" || f.marcatore)
            continue;
        const double impronta =
            el[i].forma == FormaElemento::Linea ? f.lunghezza * 2 * r : f.superficie;
        if (impronta < 40 * SuperficieRiservata)
            daProvare.append({impronta, i});
    }
    std::sort(daProvare.begin(), daProvare.end());
    bool aggiunti = false;
    for (const auto& [impronta, i] : daProvare) {
        if (pixelPropri(i) >= SuperficieRiservata)
            continue;
        forme_[i].marcatore = true;
        posizionaMarcatore(i);
        simboli_.append(i);
        aggiunti = true;
    }
    if (aggiunti)
        separaMarcatori();
    for (int i = 0; i < el.size(); ++i) {
        Forma& f = forme_[i];
        f.zona = f.limiti;
        if (el[i].forma == FormaElemento::Linea)
            f.zona.adjust(-TolleranzaLinee, -TolleranzaLinee, TolleranzaLinee, TolleranzaLinee);
        if (el[i].forma == FormaElemento::Punto)
            for (const QPointF& q : f.parti.value(0))
                f.zona = f.zona.united(quadratoIntorno(q, 2 * RaggioPresaMarcatore));
        if (f.marcatore)
            f.zona = f.zona.united(quadratoIntorno(f.centro, 2 * RaggioPresaMarcatore));
    }
}

void VistaMappa::separaMarcatori() const {
    // Markers are moved apart from the symbols they would cover (point symbols stay where their
    // place is), a little at a time, never far from where they belong.
    const QList<ElementoMappa>& el = dati_->elementi;
    constexpr double distanza = LatoMarcatore - 4;
    constexpr double spostamentoMassimo = 3 * LatoMarcatore;
    QList<QPointF> origine(forme_.size());
    for (int i : simboli_)
        origine[i] = forme_[i].centro;
    const QRectF dentro = rettangoloMappa_.adjusted(LatoMarcatore / 2, LatoMarcatore / 2,
                                                    -LatoMarcatore / 2, -LatoMarcatore / 2);
    for (int giro = 0; giro < 24; ++giro) {
        bool mosso = false;
        for (int i : simboli_) {
            Forma& f = forme_[i];
            if (!f.marcatore)
                continue;
            QPointF spinta;
            for (int j : simboli_) {
                if (j == i)
                    continue;
                const Forma& g = forme_[j];
                const QList<QPointF> centri =
                    el[j].forma == FormaElemento::Punto ? g.parti.value(0) : QList{g.centro};
                for (const QPointF& q : centri) {
                    const QPointF d = f.centro - q;
                    const double l = std::hypot(d.x(), d.y());
                    if (l >= distanza)
                        continue;
                    // Two markers share the way; a symbol that coincides is passed on its right.
                    const double parte = g.marcatore ? 0.5 : 1.0;
                    const QPointF verso =
                        l > 0.01 ? d / l : QPointF(i < j || !g.marcatore ? 1.0 : -1.0, 0.0);
                    spinta += verso * (distanza - l) * parte;
                }
            }
            if (spinta.isNull())
                continue;
            QPointF nuovo = f.centro + spinta * 0.5;
            QPointF via = nuovo - origine[i];
            const double l = std::hypot(via.x(), via.y());
            if (l > spostamentoMassimo)
                nuovo = origine[i] + via * (spostamentoMassimo / l);
            if (!dentro.isEmpty())
                nuovo = QPointF(std::clamp(nuovo.x(), dentro.left(), dentro.right()),
                                std::clamp(nuovo.y(), dentro.top(), dentro.bottom()));
            if (std::abs(nuovo.x() - f.centro.x()) + std::abs(nuovo.y() - f.centro.y()) > 0.05) {
                f.centro = nuovo;
                mosso = true;
            }
        }
        if (!mosso)
            break;
    }
}

int VistaMappa::pixelPropri(int i) const {
    // The pixels (as a mouse reports them) where a click selects element i, counted up to
    // SuperficieRiservata. Only the pixels of the element's own drawing are asked.
    const Forma& f = forme_[i];
    const bool linea = dati_->elementi[i].forma == FormaElemento::Linea;
    const double m = linea ? raggioProprioLinee() : 0;
    const QRect r = f.limiti.adjusted(-m - 1, -m - 1, m + 1, m + 1)
                        .toAlignedRect()
                        .intersected(QRect(QPoint(0, 0), dimensione_));
    if (r.isEmpty())
        return 0;
    QImage maschera(r.size(), QImage::Format_Alpha8);
    maschera.fill(0);
    {
        QPainter p(&maschera);
        // Pixel (x, y) of the mask is the point (x, y) of the widget, at its centre.
        p.translate(-r.x() + 0.5, -r.y() + 0.5);
        const QPainterPath pp = percorso(i);
        if (linea) {
            p.strokePath(pp, QPen(Qt::black, 2 * m, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPath(pp);
        }
    }
    int n = 0;
    for (int y = 0; y < maschera.height(); ++y) {
        const uchar* riga = maschera.constScanLine(y);
        for (int x = 0; x < maschera.width(); ++x)
            if (riga[x] >= 128 && colpo(QPointF(r.x() + x, r.y() + y), true).indice == i &&
                ++n >= SuperficieRiservata)
                return n;
    }
    return n;
}

bool VistaMappa::haMarcatore(int i) const {
    assicuraCache();
    return i >= 0 && i < forme_.size() && forme_[i].marcatore;
}

QRectF VistaMappa::rettangoloElemento(int i) const {
    assicuraCache();
    if (i < 0 || i >= forme_.size())
        return {};
    const Forma& f = forme_[i];
    const ElementoMappa& e = dati_->elementi[i];
    if (e.forma == FormaElemento::Punto) {
        QRectF r;
        for (const QPointF& p : f.parti.value(0))
            r = r.united(quadratoIntorno(p, LatoMarcatore));
        return r;
    }
    if (f.marcatore)
        return f.limiti.united(quadratoIntorno(f.centro, LatoMarcatore));
    if (e.forma == FormaElemento::Linea) {
        const double m = spessoreLinee() / 2;
        return f.limiti.adjusted(-m, -m, m, m);
    }
    return f.limiti;
}

QRectF VistaMappa::rettangoloPezzo(int i) const {
    assicuraCache();
    if (i < 0 || i >= forme_.size())
        return {};
    const Forma& f = forme_[i];
    if (f.marcatore || dati_->elementi[i].forma == FormaElemento::Punto)
        return quadratoIntorno(f.centro, LatoMarcatore);
    return rettangoloElemento(i);
}

QPointF VistaMappa::puntoDiPresa(int i) const {
    assicuraCache();
    if (i < 0 || i >= forme_.size())
        return {};
    const QPointF p = puntoProposto(i);
    if (colpo(p, true).indice == i || dati_->elementi[i].ruolo != RuoloElemento::Elemento)
        return p;
    // Something else answers there (a symbol on the area, a river across it): the first point of
    // the element's box, on a grid of 2 px, that answers with the element.
    const QRectF r =
        forme_[i].zona.intersected(QRectF(0, 0, dimensione_.width(), dimensione_.height()));
    for (int y = int(std::ceil(r.top())); y <= int(r.bottom()); y += 2)
        for (int x = int(std::ceil(r.left())); x <= int(r.right()); x += 2)
            if (colpo(QPointF(x, y), true).indice == i)
                return QPointF(x, y);
    return p;
}

QPointF VistaMappa::puntoProposto(int i) const {
    const Forma& f = forme_[i];
    const ElementoMappa& e = dati_->elementi[i];
    if (f.marcatore || e.forma == FormaElemento::Punto)
        return f.centro;
    if (e.forma == FormaElemento::Linea && !f.parti.isEmpty() && !f.parti[0].isEmpty())
        return f.parti[0][f.parti[0].size() / 2];
    // An area: the centre of its largest ring when it falls inside, else a point inside found
    // on the horizontal line through that centre.
    if (dentroAnelli(f.parti, f.centro))
        return f.centro;
    for (const QPolygonF& a : f.parti) {
        QList<double> xs;
        const double y = a.boundingRect().center().y();
        for (qsizetype k = 0, j = a.size() - 1; k < a.size(); j = k++)
            if ((a[k].y() > y) != (a[j].y() > y))
                xs.append((a[j].x() - a[k].x()) * (y - a[k].y()) / (a[j].y() - a[k].y()) +
                          a[k].x());
        std::sort(xs.begin(), xs.end());
        for (qsizetype k = 0; k + 1 < xs.size(); k += 2) {
            const QPointF c((xs[k] + xs[k + 1]) / 2, y);
            if (dentroAnelli(f.parti, c))
                return c;
        }
    }
    return f.centro;
}
