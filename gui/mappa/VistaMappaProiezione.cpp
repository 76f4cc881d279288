#include "gui/mappa/VistaMappa.h"

#include "gui/mappa/VistaMappaComune.h"

#include <algorithm>
#include <cmath>

// From the map plane to the widget: the layout of map and tray, the transform, and the geometry
// of every element in device pixels (the cache of one size), shared with a worker's copy.

using namespace VistaMappaComune;

void VistaMappa::calcolaImpaginazione() const {
    const Impaginazione i = impagina(dimensione_);
    rettangoloMappa_ = i.mappa;
    vassoio_ = i.vassoio;
    scala_ = i.scala;
}

QRectF VistaMappa::rettangoloMappaPer(QSize dimensione) const {
    return impagina(dimensione).mappa;
}

VistaMappa::Impaginazione VistaMappa::impagina(QSize dimensione) const {
    const double w = std::max(1, dimensione.width());
    const double h = std::max(1, dimensione.height());
    Impaginazione r;
    if (!dati_) {
        r.mappa = QRectF(0, 0, w, h);
        r.scala = 1;
        return r;
    }
    const QRectF b = dati_->limiti;
    if (trascinamento()) {
        // The tray holds the piece on offer at map scale: as wide (or tall) as the largest piece,
        // between a fifth and nearly half of the map.
        double maxL = 0, maxA = 0;
        for (const ElementoMappa& e : dati_->elementi) {
            if (e.ruolo != RuoloElemento::Elemento)
                continue;
            maxL = std::max(maxL, e.limiti.width());
            maxA = std::max(maxA, e.limiti.height());
        }
        const double vl = std::clamp(maxL * 1.15, 0.2 * b.width(), 0.45 * b.width());
        const double va = std::clamp(maxA * 1.15, 0.2 * b.height(), 0.45 * b.height());
        const double sDestra = std::min(w / (b.width() + vl), h / b.height());
        const double sSotto = std::min(w / b.width(), h / (b.height() + va));
        if (sDestra >= sSotto) {
            r.scala = sDestra;
            const double tl = (b.width() + vl) * r.scala, ta = b.height() * r.scala;
            const QPointF o((w - tl) / 2, (h - ta) / 2);
            r.mappa = QRectF(o, QSizeF(b.width() * r.scala, ta));
            r.vassoio = QRectF(o.x() + b.width() * r.scala, o.y(), vl * r.scala, ta);
        } else {
            r.scala = sSotto;
            const double tl = b.width() * r.scala, ta = (b.height() + va) * r.scala;
            const QPointF o((w - tl) / 2, (h - ta) / 2);
            r.mappa = QRectF(o, QSizeF(tl, b.height() * r.scala));
            r.vassoio = QRectF(o.x(), o.y() + b.height() * r.scala, tl, va * r.scala);
        }
        r.vassoio.adjust(4, 4, -4, -4);
        return r;
    }
    r.scala = std::min(w / b.width(), h / b.height());
    const QSizeF s(b.width() * r.scala, b.height() * r.scala);
    r.mappa = QRectF(QPointF((w - s.width()) / 2, (h - s.height()) / 2), s);
    return r;
}

QTransform VistaMappa::trasformazione() const {
    assicuraCache();
    if (!dati_)
        return {};
    const QRectF& b = dati_->limiti;
    return QTransform(scala_, 0, 0, -scala_, rettangoloMappa_.x() - b.x() * scala_,
                      rettangoloMappa_.y() + b.bottom() * scala_);
}

QRectF VistaMappa::rettangoloMappa() const {
    assicuraCache();
    return rettangoloMappa_;
}

QRectF VistaMappa::rettangoloVassoio() const {
    assicuraCache();
    return vassoio_;
}

void VistaMappa::assicuraCache() const {
    if (cacheValida_)
        return;
    cacheValida_ = true;
    ++generazione_;
    calcolaImpaginazione();
    forme_.clear();
    simboli_.clear();
    griglia_ = Griglia{};
    superficieProtetta_ = -1;
    if (!dati_)
        return;
    const QRectF& b = dati_->limiti;
    const double s = scala_;
    const double dx = rettangoloMappa_.x() - b.x() * s;
    const double dy = rettangoloMappa_.y() + b.bottom() * s;
    forme_.resize(dati_->elementi.size());
    for (qsizetype i = 0; i < dati_->elementi.size(); ++i) {
        const ElementoMappa& e = dati_->elementi[i];
        Forma& f = forme_[i];
        f.limiti = QRectF(QPointF(e.limiti.left() * s + dx, -e.limiti.bottom() * s + dy),
                          QSizeF(e.limiti.width() * s, e.limiti.height() * s));
        f.superficie = e.superficie * s * s;
        double maggiore = -1;
        // Which rings start a polygon, and whether that polygon has holes.
        QList<bool> inizio(e.parti.size(), false);
        for (qsizetype k : e.poligoni)
            if (k >= 0 && k < e.parti.size())
                inizio[k] = true;
        for (qsizetype k = 0; k < e.parti.size(); ++k) {
            const QPolygonF& parte = e.parti[k];
            QPolygonF d;
            d.reserve(parte.size());
            QPointF ultimo;
            for (const QPointF& m : parte) {
                const QPointF q(m.x() * s + dx, -m.y() * s + dy);
                // Points closer than about half a pixel to the last kept one add nothing visible.
                if (d.isEmpty() ||
                    std::abs(q.x() - ultimo.x()) + std::abs(q.y() - ultimo.y()) >= 0.6 ||
                    e.forma == FormaElemento::Punto) {
                    d.append(q);
                    ultimo = q;
                }
            }
            if (!parte.isEmpty() && e.forma != FormaElemento::Punto) {
                const QPointF m = parte.last();
                const QPointF q(m.x() * s + dx, -m.y() * s + dy);
                if (d.last() != q)
                    d.append(q);
            }
            if (e.forma == FormaElemento::Area) {
                if (d.size() < 3)
                    continue; // smaller than a pixel: the marker stands for it
                const QRectF r = d.boundingRect();
                if (r.width() * r.height() > maggiore) {
                    maggiore = r.width() * r.height();
                    f.centro = r.center();
                }
                const bool primo = inizio[k];
                const bool conBuchi = primo && k + 1 < e.parti.size() && !inizio[k + 1];
                const bool buco = !primo;
                if (conBuchi || buco) {
                    f.conBuchi.addPolygon(d);
                    f.conBuchi.closeSubpath();
                } else {
                    f.semplici.append(int(f.parti.size()));
                }
            }
            f.limitiParti.append(d.boundingRect());
            f.parti.append(std::move(d));
        }
        if (maggiore < 0)
            f.centro = f.limiti.center();
        if (e.forma == FormaElemento::Punto && !f.parti.isEmpty() && !f.parti[0].isEmpty())
            f.centro = f.parti[0][0];
        if (e.forma == FormaElemento::Linea)
            for (const QPolygonF& l : f.parti)
                for (qsizetype k = 1; k < l.size(); ++k)
                    f.lunghezza += std::hypot(l[k].x() - l[k - 1].x(), l[k].y() - l[k - 1].y());
        const bool stretto = std::max(f.limiti.width(), f.limiti.height()) < SogliaPiccolo;
        f.marcatore =
            e.ruolo == RuoloElemento::Elemento && e.forma != FormaElemento::Punto &&
            (stretto || (e.forma == FormaElemento::Area && f.superficie < SuperficiePiccola));
    }
    decidiMarcatori();
}

double VistaMappa::spessoreLinee() const {
    return std::clamp(std::min(rettangoloMappa_.width(), rettangoloMappa_.height()) / 300.0, 2.0,
                      8.0);
}

double VistaMappa::spessoreConfini() const {
    return std::clamp(std::min(rettangoloMappa_.width(), rettangoloMappa_.height()) / 1100.0, 1.0,
                      3.0);
}

VistaMappa VistaMappa::copiaSenzaCache() const {
    VistaMappa c;
    c.dati_ = dati_;
    c.puzzle_ = puzzle_;
    c.trascinamento_ = trascinamento_;
    c.dimensione_ = dimensione_;
    c.fotogramma_ = fotogramma_;
    return c;
}

bool VistaMappa::adottaCache(VistaMappa&& altra) {
    if (altra.dati_ != dati_ || !dati_ || altra.dimensione_ != dimensione_ ||
        altra.puzzle_ != puzzle_ || altra.trascinamento_ != trascinamento_ || !altra.cacheValida_ ||
        altra.tela_.generazione != altra.generazione_ || altra.tela_.fotogramma != fotogramma_)
        return false;
    if (!cacheValida_) {
        // The geometry is the same whichever copy builds it.
        forme_ = std::move(altra.forme_);
        simboli_ = std::move(altra.simboli_);
        griglia_ = std::move(altra.griglia_);
        superficieProtetta_ = altra.superficieProtetta_;
        rettangoloMappa_ = altra.rettangoloMappa_;
        vassoio_ = altra.vassoio_;
        scala_ = altra.scala_;
        cacheValida_ = true;
        ++generazione_;
    }
    tela_ = std::move(altra.tela_);
    tela_.generazione = generazione_;
    return true;
}
