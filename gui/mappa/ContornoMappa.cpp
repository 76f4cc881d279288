#include "gui/mappa/ContornoMappa.h"

#include "core/mappe/ChiaveMappa.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QStringList& Aree() {
    static const QStringList aree{QStringLiteral("Italia"),    QStringLiteral("Europa"),
                                  QStringLiteral("Africa"),    QStringLiteral("Asia"),
                                  QStringLiteral("Americacs"), QStringLiteral("Sudamerica"),
                                  QStringLiteral("Australia")};
    return aree;
}

// Drawings up to this many device pixels (the previews, the screen) use a simplified outline;
// printing uses every point of the map.
constexpr double LatoSemplice = 2048;

} // namespace

ContornoMappa::ContornoMappa(std::shared_ptr<const DatiMappa> dati) : dati_(std::move(dati)) {
    if (!dati_)
        return;
    limiti_ = dati_->limiti;
    percorsi_ = std::make_shared<Percorsi>();
    for (const ElementoMappa& e : dati_->elementi) {
        // Points are no borders; the border layer repeats the edges of the areas.
        if (e.forma == FormaElemento::Punto || e.ruolo == RuoloElemento::Confine)
            continue;
        for (const QPolygonF& parte : e.parti)
            if (parte.size() >= 2)
                percorsi_->linee.append({parte, e.forma == FormaElemento::Area});
    }
}

const QPainterPath& ContornoMappa::Percorso(double latoDispositivo) const {
    const int livello = latoDispositivo > LatoSemplice
                            ? 99
                            : std::max(6, int(std::ceil(std::log2(latoDispositivo))));
    auto trovato = percorsi_->livelli.constFind(livello);
    if (trovato != percorsi_->livelli.constEnd())
        return *trovato;
    const double tolleranza =
        livello == 99 ? 0
                      : std::max(limiti_.width(), limiti_.height()) / std::ldexp(1.0, livello) / 2;
    QPainterPath percorso;
    for (const Linea& l : percorsi_->linee) {
        const QPolygonF& parte = l.punti;
        percorso.moveTo(parte.first());
        QPointF ultimo = parte.first();
        for (qsizetype i = 1; i < parte.size(); ++i) {
            const QPointF d = parte[i] - ultimo;
            if (i == parte.size() - 1 || std::abs(d.x()) + std::abs(d.y()) >= tolleranza) {
                percorso.lineTo(parte[i]);
                ultimo = parte[i];
            }
        }
        if (l.chiusa)
            percorso.closeSubpath();
    }
    return *percorsi_->livelli.insert(livello, std::move(percorso));
}

QString ContornoMappa::AreaDelFoglio(const QString& area) {
    for (const QString& a : Aree())
        if (a.compare(area, Qt::CaseInsensitive) == 0)
            return a;
    return {};
}

ContornoMappa ContornoMappa::DellArea(const QString& area, QString* errore,
                                      EdizioneCarte edizione) {
    const QString chiave = AreaDelFoglio(area);
    if (chiave.isEmpty()) {
        if (errore)
            *errore =
                QStringLiteral("Non c'è un foglio in bianco e nero per l'area \"%1\".").arg(area);
        return {};
    }
    const QString file = FileDellaMappa(
        QStringLiteral("swf/") + chiave + u'/' + chiave + QStringLiteral("pol1.swf"), edizione);
    RisultatoMappa r = CaricaMappa(file);
    if (!r.dati) {
        if (errore)
            *errore = r.errore;
        return {};
    }
    ContornoMappa c(std::move(r.dati));
    c.ImpostaPiede(DidascaliaConfini(edizione));
    return c;
}

QSizeF ContornoMappa::Dimensione() const {
    return {limiti_.width(), limiti_.height() * (piede_.isEmpty() ? 1.0 : 1.0 + QuotaPiede)};
}

double ContornoMappa::Proporzione() const {
    const QSizeF d = Dimensione();
    if (d.width() <= 0 || d.height() <= 0)
        return 1;
    return d.width() / d.height();
}

void ContornoMappa::Disegna(QPainter& p, const QRectF& dove) const {
    p.save();
    p.fillRect(dove, Qt::white);
    const QSizeF foglio = Dimensione();
    if (Valido() && !dove.isEmpty() && foglio.width() > 0 && foglio.height() > 0) {
        const double scala =
            std::min(dove.width() / foglio.width(), dove.height() / foglio.height());
        const double w = limiti_.width() * scala;
        const double h = limiti_.height() * scala;
        const double alto = dove.y() + (dove.height() - foglio.height() * scala) / 2;
        const QRectF mappa(dove.x() + (dove.width() - w) / 2, alto, w, h);
        if (!piede_.isEmpty()) {
            // The line under the outline, in black, as real text (a PDF keeps it searchable).
            const double altezza = h * QuotaPiede;
            const QRectF striscia(mappa.left() + altezza / 3, mappa.bottom(), w - altezza / 3,
                                  altezza);
            QFont f(QStringLiteral("Sans Serif"));
            f.setPixelSize(std::max(1, int(std::lround(striscia.height() * 0.6))));
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(striscia, Qt::AlignLeft | Qt::AlignVCenter, piede_);
        }
        p.setClipRect(mappa, Qt::IntersectClip);
        // Map plane (y north) to the rectangle (y down).
        QTransform t;
        t.translate(mappa.left(), mappa.bottom());
        t.scale(scala, -scala);
        t.translate(-limiti_.left(), -limiti_.top());
        p.setRenderHint(QPainter::Antialiasing, true);
        // About a fifth of a millimetre on a 100 mm sheet, never thinner than a device pixel.
        QPen penna(Qt::black);
        penna.setCosmetic(true);
        const double scalaDispositivo = std::max(std::abs(p.transform().m11()), 1e-6);
        penna.setWidthF(std::max(1.0, std::max(w, h) * scalaDispositivo / 500.0));
        penna.setJoinStyle(Qt::RoundJoin);
        penna.setCapStyle(Qt::RoundCap);
        p.setPen(penna);
        p.setBrush(Qt::NoBrush);
        p.setTransform(t, true);
        p.drawPath(Percorso(std::max(w, h) * scalaDispositivo));
    }
    p.restore();
}
