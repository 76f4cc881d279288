#pragma once

// What the files of VistaMappa share and nothing else uses: the colour of a piece not yet coloured
// and the plane geometry of rings, segments and symbols (device coordinates).

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace VistaMappaComune {

inline const QColor colorePezzoIniziale(0xFF, 0xCC, 0x00);

inline bool dentroAnello(const QPolygonF& a, QPointF p) {
    bool dentro = false;
    const qsizetype n = a.size();
    for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& pi = a[i];
        const QPointF& pj = a[j];
        if ((pi.y() > p.y()) != (pj.y() > p.y()) &&
            p.x() < (pj.x() - pi.x()) * (p.y() - pi.y()) / (pj.y() - pi.y()) + pi.x())
            dentro = !dentro;
    }
    return dentro;
}

inline bool dentroAnelli(const QList<QPolygonF>& anelli, QPointF p) {
    bool dentro = false;
    for (const QPolygonF& a : anelli)
        if (dentroAnello(a, p))
            dentro = !dentro;
    return dentro;
}

// Rings whose bounding box misses the point cannot change the parity: they are skipped.
inline bool dentroAnelli(const QList<QPolygonF>& anelli, const QList<QRectF>& limiti, QPointF p) {
    bool dentro = false;
    for (qsizetype k = 0; k < anelli.size(); ++k) {
        if (k < limiti.size() && !limiti[k].contains(p))
            continue;
        if (dentroAnello(anelli[k], p))
            dentro = !dentro;
    }
    return dentro;
}

// The length of segment a-b inside r (Liang-Barsky).
inline double lunghezzaDentro(QPointF a, QPointF b, const QRectF& r) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return 0;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return 0;
    }
    return (t1 - t0) * std::hypot(dx, dy);
}

inline double distanza2Segmento(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double l2 = QPointF::dotProduct(ab, ab);
    double t = l2 > 0 ? QPointF::dotProduct(p - a, ab) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return d.x() * d.x() + d.y() * d.y();
}

// The distance from p to the nearest of the lines, when it is at most limite (infinity
// otherwise): parts and segments whose box is farther than that are passed over.
inline double distanzaLinee(const QList<QPolygonF>& linee, const QList<QRectF>& limiti, QPointF p,
                            double limite) {
    double migliore = std::numeric_limits<double>::infinity();
    double soglia = limite;
    for (qsizetype k = 0; k < linee.size(); ++k) {
        if (k < limiti.size() && !limiti[k].adjusted(-soglia, -soglia, soglia, soglia).contains(p))
            continue;
        const QPolygonF& l = linee[k];
        if (l.size() == 1) {
            const QPointF d = p - l[0];
            const double d2 = d.x() * d.x() + d.y() * d.y();
            if (d2 <= soglia * soglia)
                migliore = soglia = std::sqrt(d2);
        }
        for (qsizetype i = 1; i < l.size(); ++i) {
            const QPointF& a = l[i - 1];
            const QPointF& b = l[i];
            if (p.x() < std::min(a.x(), b.x()) - soglia ||
                p.x() > std::max(a.x(), b.x()) + soglia ||
                p.y() < std::min(a.y(), b.y()) - soglia || p.y() > std::max(a.y(), b.y()) + soglia)
                continue;
            const double d2 = distanza2Segmento(p, a, b);
            if (d2 <= soglia * soglia)
                migliore = soglia = std::sqrt(d2);
        }
    }
    return migliore;
}

inline QRectF quadratoIntorno(QPointF c, double lato) {
    return QRectF(c.x() - lato / 2, c.y() - lato / 2, lato, lato);
}

inline QPolygonF triangolo(QPointF c, double lato) {
    const double h = lato / 2;
    return QPolygonF{QPointF(c.x(), c.y() - h), QPointF(c.x() + h, c.y() + h * 0.75),
                     QPointF(c.x() - h, c.y() + h * 0.75)};
}

} // namespace VistaMappaComune
