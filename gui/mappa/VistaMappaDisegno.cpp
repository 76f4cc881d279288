#include "gui/mappa/VistaMappa.h"

#include "gui/mappa/VistaMappaComune.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Painting: the map with a painter, or composed from the canvas of element labels; the symbols
// and markers on top; the large pointer.

using namespace VistaMappaComune;

QRectF VistaMappa::limitiDisegno(int i) const {
    const double m = std::max(spessoreLinee(), LatoMarcatore) / 2 + 2;
    const Forma& f = forme_[i];
    QRectF r = f.limiti.adjusted(-m, -m, m, m);
    if (f.marcatore)
        r = r.united(quadratoIntorno(f.centro, LatoMarcatore + 4));
    return r;
}

QPainterPath VistaMappa::percorso(int i) const {
    QPainterPath pp;
    const ElementoMappa& e = dati_->elementi[i];
    for (const QPolygonF& parte : forme_[i].parti) {
        pp.addPolygon(parte);
        if (e.forma == FormaElemento::Area)
            pp.closeSubpath();
    }
    return pp;
}

void VistaMappa::disegnaForma(QPainter& p, int i, const QColor& colore,
                              const QRectF& esposto) const {
    const ElementoMappa& e = dati_->elementi[i];
    const Forma& f = forme_[i];
    switch (e.forma) {
    case FormaElemento::Area:
        p.setPen(Qt::NoPen);
        p.setBrush(colore);
        for (int k : f.semplici)
            if (f.limitiParti[k].intersects(esposto))
                p.drawPolygon(f.parti[k]);
        if (!f.conBuchi.isEmpty())
            p.drawPath(f.conBuchi);
        break;
    case FormaElemento::Linea: {
        const bool confine = e.ruolo == RuoloElemento::Confine;
        const double w = confine ? spessoreConfini() : spessoreLinee();
        QPen penna(colore, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (confine && w <= 1.0)
            penna.setCosmetic(true); // the fast thin-line path
        p.setPen(penna);
        p.setBrush(Qt::NoBrush);
        const double m = w / 2 + 1;
        for (qsizetype k = 0; k < f.parti.size(); ++k)
            if (f.limitiParti[k].adjusted(-m, -m, m, m).intersects(esposto))
                p.drawPolyline(f.parti[k]);
        break;
    }
    case FormaElemento::Punto:
        break;
    }
}

void VistaMappa::disegnaSimboli(QPainter& p, int i, const QColor& colore,
                                QPointF spostamento) const {
    const ElementoMappa& e = dati_->elementi[i];
    const Forma& f = forme_[i];
    QPen alone(Qt::white, 4.5);
    alone.setJoinStyle(Qt::RoundJoin);
    QPen bordo(Qt::black, 2);
    bordo.setJoinStyle(Qt::RoundJoin);
    if (e.forma == FormaElemento::Punto) {
        for (const QPointF& q : f.parti.value(0)) {
            const QPolygonF t = triangolo(q + spostamento, LatoMarcatore);
            p.setBrush(Qt::NoBrush);
            p.setPen(alone);
            p.drawPolygon(t);
            p.setPen(bordo);
            p.setBrush(colore);
            p.drawPolygon(t);
        }
    } else if (f.marcatore) {
        const QRectF r = quadratoIntorno(f.centro + spostamento, LatoMarcatore - 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(alone);
        p.drawEllipse(r);
        p.setPen(bordo);
        p.setBrush(colore);
        p.drawEllipse(r);
    }
}

void VistaMappa::disegna(QPainter& p, const QRectF& esposto) const {
    disegnaMappa(p, esposto);
    disegnaPezzo(p);
}

void VistaMappa::disegnaMappa(QPainter& p, const QRectF& esposto) const {
    assicuraCache();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(esposto, cornice());
    p.fillRect(rettangoloMappa_.intersected(esposto), sfondo_);
    if (dati_) {
        const QList<ElementoMappa>& el = dati_->elementi;
        for (int i = 0; i < el.size(); ++i) {
            if (el[i].forma == FormaElemento::Punto || !visibile(i) ||
                !limitiDisegno(i).intersects(esposto))
                continue;
            disegnaForma(p, i, coloreElemento(i), esposto);
        }
    }
    p.restore();
    disegnaDecorazioni(p, esposto);
}

// --- the label canvas ---------------------------------------------------------------------

void VistaMappa::costruisciTela(const QRect& zona, qreal rapporto) const {
    Tela& t = tela_;
    t.zona = zona;
    t.rapporto = rapporto;
    t.generazione = generazione_;
    t.fotogramma = fotogramma_;
    t.larghezza = int(std::ceil(zona.width() * rapporto));
    t.altezza = int(std::ceil(zona.height() * rapporto));
    const size_t n = size_t(t.larghezza) * size_t(t.altezza);
    std::vector<quint16> sopra(n, 0), sotto(n, 0);
    std::vector<quint8> copertura(n, 255);
    t.tratti.clear();
    t.inizioRiga.assign(size_t(t.altezza) + 1, 0);
    if (n == 0)
        return;
    // Turns the pixel labels into runs when the canvas is done (also on an early return).
    struct AllaFine {
        Tela& t;
        std::vector<quint16>& sopra;
        std::vector<quint16>& sotto;
        std::vector<quint8>& copertura;
        ~AllaFine() {
            t.tratti.reserve(size_t(t.altezza) * 64);
            for (int y = 0; y < t.altezza; ++y) {
                t.inizioRiga[size_t(y)] = quint32(t.tratti.size());
                const size_t base = size_t(y) * size_t(t.larghezza);
                int x = 0;
                while (x < t.larghezza) {
                    const size_t k = base + size_t(x);
                    Tela::Tratto r;
                    r.sopra = sopra[k];
                    r.copertura = copertura[k];
                    if (r.copertura != 255) {
                        r.sotto = sotto[k];
                        r.lunghezza = 1;
                    } else {
                        int fine = x + 1;
                        while (fine < t.larghezza && copertura[base + size_t(fine)] == 255 &&
                               sopra[base + size_t(fine)] == r.sopra)
                            ++fine;
                        r.lunghezza = quint32(fine - x);
                    }
                    x += int(r.lunghezza);
                    t.tratti.push_back(r);
                }
            }
            t.inizioRiga[size_t(t.altezza)] = quint32(t.tratti.size());
        }
    } allaFine{t, sopra, sotto, copertura};

    // Device pixels of the canvas: device point q is canvas point (q - zona.topLeft) * rapporto.
    const QRect mappa = QRectF((rettangoloMappa_.topLeft() - zona.topLeft()) * rapporto,
                               rettangoloMappa_.size() * rapporto)
                            .toAlignedRect()
                            .intersected(QRect(0, 0, t.larghezza, t.altezza));
    for (int y = mappa.top(); y <= mappa.bottom(); ++y)
        std::fill_n(sopra.begin() + qsizetype(y) * t.larghezza + mappa.left(), mappa.width(),
                    quint16(1));
    if (!dati_)
        return;

    // Each element is rasterised once, antialiased, into a coverage scratch, and merged: where it
    // covers a pixel fully it becomes the only label; where partly, it goes on top of whatever was
    // the main label there, with its coverage.
    QImage graffio(t.larghezza, t.altezza, QImage::Format_Alpha8);
    graffio.fill(0);
    QPainter p(&graffio);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QTransform versoTela =
        QTransform::fromTranslate(-zona.x(), -zona.y()) * QTransform::fromScale(rapporto, rapporto);
    const QRectF esposto(zona);
    const QList<ElementoMappa>& el = dati_->elementi;
    for (int i = 0; i < el.size() && i < 65534; ++i) {
        if (el[i].forma == FormaElemento::Punto || !visibile(i))
            continue;
        const double m = el[i].forma == FormaElemento::Linea ? spessoreLinee() / 2 + 2 : 2;
        const QRectF limiti = forme_[i].limiti.adjusted(-m, -m, m, m);
        if (!limiti.intersects(esposto))
            continue;
        const QRect r = versoTela.mapRect(limiti).toAlignedRect().intersected(graffio.rect());
        if (r.isEmpty())
            continue;
        p.setClipRect(r);
        p.setTransform(versoTela);
        disegnaForma(p, i, Qt::black, esposto);
        p.resetTransform();
        const quint16 etichetta = quint16(i + 2);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            uchar* riga = graffio.scanLine(y);
            const qsizetype base = qsizetype(y) * t.larghezza;
            for (int x = r.left(); x <= r.right(); ++x) {
                const uchar c = riga[x];
                if (!c)
                    continue;
                riga[x] = 0;
                const qsizetype k = base + x;
                if (c == 255) {
                    sopra[k] = etichetta;
                    copertura[k] = 255;
                } else {
                    sotto[k] = copertura[k] >= 128 ? sopra[k] : sotto[k];
                    sopra[k] = etichetta;
                    copertura[k] = c;
                }
            }
        }
    }
}

void VistaMappa::preparaTela(const QRect& zona, qreal rapporto) const {
    assicuraCache();
    costruisciTela(zona, rapporto);
}

bool VistaMappa::telaPronta(const QRect& zona, qreal rapporto) const {
    const Tela& t = tela_;
    return cacheValida_ && t.zona == zona && t.rapporto == rapporto &&
           t.generazione == generazione_ && t.fotogramma == fotogramma_;
}

void VistaMappa::componiMappa(QImage& img, const QRect& zona, qreal rapporto) const {
    assicuraCache();
    const Tela& t = tela_;
    if (t.zona != zona || t.rapporto != rapporto || t.generazione != generazione_ ||
        t.fotogramma != fotogramma_)
        costruisciTela(zona, rapporto);
    if (img.width() != t.larghezza || img.height() != t.altezza ||
        img.format() != QImage::Format_RGB32)
        img = QImage(t.larghezza, t.altezza, QImage::Format_RGB32); // opaque: copied, not blended
    img.setDevicePixelRatio(rapporto);

    const qsizetype n = dati_ ? dati_->elementi.size() : 0;
    std::vector<quint32> colori(size_t(n + 2));
    colori[0] = cornice().rgb() | 0xFF000000u;
    colori[1] = sfondo_.rgb() | 0xFF000000u;
    for (qsizetype i = 0; i < n; ++i)
        colori[size_t(i + 2)] = coloreElemento(int(i)).rgb() | 0xFF000000u;
    const quint32* c = colori.data();
    for (int y = 0; y < t.altezza; ++y) {
        auto* riga = reinterpret_cast<quint32*>(img.scanLine(y));
        const Tela::Tratto* r = t.tratti.data() + t.inizioRiga[size_t(y)];
        const Tela::Tratto* fine = t.tratti.data() + t.inizioRiga[size_t(y) + 1];
        for (; r != fine; ++r) {
            if (r->copertura == 255) {
                std::fill_n(riga, r->lunghezza, c[r->sopra]);
                riga += r->lunghezza;
                continue;
            }
            const uint a = r->copertura;
            const quint32 p = c[r->sopra], q = c[r->sotto];
            const uint b = 255 - a;
            quint32 rb = (p & 0xFF00FFu) * a + (q & 0xFF00FFu) * b;
            rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
            quint32 g = ((p >> 8) & 0xFFu) * a + ((q >> 8) & 0xFFu) * b;
            g = ((g + (g >> 8) + 0x80u) >> 8) & 0xFFu;
            *riga++ = 0xFF000000u | rb | (g << 8);
        }
    }
    QPainter p(&img);
    p.translate(-zona.topLeft());
    disegnaDecorazioni(p, QRectF(zona));
}

void VistaMappa::disegnaDecorazioni(QPainter& p, const QRectF& esposto) const {
    if (!dati_)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (!vassoio_.isNull() && vassoio_.intersects(esposto)) {
        const QColor s = sfondo_.toRgb();
        const QColor fondo = s.lightness() > 128 ? s.darker(115) : s.lighter(140);
        p.setPen(QPen(s.lightness() > 128 ? Qt::black : Qt::white, 2, Qt::DashLine));
        p.setBrush(fondo);
        p.drawRoundedRect(vassoio_, 12, 12);
    }
    const QList<ElementoMappa>& el = dati_->elementi;
    for (int i = 0; i < el.size(); ++i) {
        if ((el[i].forma != FormaElemento::Punto && !forme_[i].marcatore) || !visibile(i) ||
            !limitiDisegno(i).intersects(esposto))
            continue;
        disegnaSimboli(p, i, coloreElemento(i), {});
    }
    p.restore();
}

// --- pointer ----------------------------------------------------------------------------------

QImage ImmaginePuntatoreGrande(int lato, qreal rapportoPixel) {
    lato = std::max(lato, 48);
    const int px = int(std::ceil(lato * rapportoPixel));
    QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(rapportoPixel);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The classic arrow, drawn on a grid of 16 units scaled to the size.
    const double u = (lato - 6) / 16.0;
    const QPolygonF freccia{QPointF(0, 0),     QPointF(0, 14),     QPointF(3.5, 10.8),
                            QPointF(6, 16),    QPointF(8.6, 14.8), QPointF(6.2, 9.8),
                            QPointF(10.6, 9.8)};
    QPolygonF f;
    for (const QPointF& q : freccia)
        f.append(QPointF(3 + q.x() * u, 3 + q.y() * u));
    p.setPen(QPen(Qt::white, 3.5 + u / 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(f);
    p.setPen(QPen(Qt::black, 1.5 + u / 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xFF, 0xE6, 0x00));
    p.drawPolygon(f);
    return img;
}
