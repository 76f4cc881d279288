#include "gui/mappa/VistaMappa.h"

#include "gui/mappa/VistaMappaComune.h"

#include <algorithm>
#include <cmath>

// The hit rule (see VistaMappa.h): what a point selects, through a grid of cells that lists the
// elements each cell may hit.

using namespace VistaMappaComune;

double VistaMappa::raggioProprioLinee() const {
    return spessoreLinee() / 2 + TolleranzaPropriaLinee;
}

void VistaMappa::costruisciGriglia() const {
    // About 4096 cells whatever the size; each lists the elements it may hit, areas smallest
    // first so that the first area under the pointer is the smallest one.
    Griglia& g = griglia_;
    const double w = std::max(1, dimensione_.width());
    const double h = std::max(1, dimensione_.height());
    g.lato = std::max(32.0, std::ceil(std::sqrt(w * h / 4096.0)));
    g.colonne = int(std::ceil(w / g.lato));
    g.righe = int(std::ceil(h / g.lato));
    const size_t celle = size_t(g.colonne) * size_t(g.righe);
    const QList<ElementoMappa>& el = dati_->elementi;
    QList<std::pair<double, int>> ordine;
    for (int i = 0; i < el.size(); ++i) {
        const ElementoMappa& e = el[i];
        if (e.ruolo == RuoloElemento::Sfondo || e.forma == FormaElemento::Punto)
            continue;
        ordine.append({e.forma == FormaElemento::Area ? forme_[i].superficie : -1.0, i});
    }
    std::stable_sort(ordine.begin(), ordine.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto portata = [&](int i) {
        const Forma& f = forme_[i];
        double m = 0;
        if (el[i].forma == FormaElemento::Linea)
            m = el[i].ruolo == RuoloElemento::Confine ? TolleranzaConfine : TolleranzaLinee;
        const QRectF r = f.limiti.adjusted(-m, -m, m, m);
        return QRect(QPoint(std::clamp(int(std::floor(r.left() / g.lato)), 0, g.colonne - 1),
                            std::clamp(int(std::floor(r.top() / g.lato)), 0, g.righe - 1)),
                     QPoint(std::clamp(int(std::floor(r.right() / g.lato)), 0, g.colonne - 1),
                            std::clamp(int(std::floor(r.bottom() / g.lato)), 0, g.righe - 1)));
    };
    std::vector<quint32> conta(celle + 1, 0);
    QList<QRect> portate(el.size());
    for (const auto& [chiave, i] : ordine) {
        const QRectF& l = forme_[i].limiti;
        if (l.right() < -TolleranzaLinee || l.bottom() < -TolleranzaLinee ||
            l.left() > w + TolleranzaLinee || l.top() > h + TolleranzaLinee)
            continue;
        portate[i] = portata(i);
        for (int y = portate[i].top(); y <= portate[i].bottom(); ++y)
            for (int x = portate[i].left(); x <= portate[i].right(); ++x)
                ++conta[size_t(y) * size_t(g.colonne) + size_t(x)];
    }
    g.inizio.assign(celle + 1, 0);
    for (size_t k = 0; k < celle; ++k)
        g.inizio[k + 1] = g.inizio[k] + conta[k];
    g.elementi.assign(g.inizio[celle], -1);
    std::vector<quint32> riempite(g.inizio.begin(), g.inizio.end() - 1);
    for (const auto& [chiave, i] : ordine) {
        if (portate[i].isNull())
            continue;
        for (int y = portate[i].top(); y <= portate[i].bottom(); ++y)
            for (int x = portate[i].left(); x <= portate[i].right(); ++x)
                g.elementi[riempite[size_t(y) * size_t(g.colonne) + size_t(x)]++] = i;
    }
}

VistaMappa::Colpo VistaMappa::colpisci(QPointF p) const {
    assicuraCache();
    return colpo(p, false);
}

VistaMappa::Colpo VistaMappa::colpo(QPointF p, bool tutti) const {
    Colpo c;
    if (!dati_)
        return c;
    const QList<ElementoMappa>& el = dati_->elementi;
    auto fatto = [&](int i) {
        c.indice = i;
        c.nome = el[i].nome;
        return c;
    };
    auto vede = [&](int i) { return tutti || visibile(i); };

    // The nearest symbol within raggio of its centre (squared distances).
    auto simboloVicino = [&](double raggio) {
        int migliore = -1;
        double distanza = raggio * raggio;
        auto prova = [&](int i, QPointF q) {
            const double dx = q.x() - p.x(), dy = q.y() - p.y();
            const double d = dx * dx + dy * dy;
            if (d < distanza || (migliore < 0 && d <= distanza)) {
                distanza = d;
                migliore = i;
            }
        };
        for (int i : simboli_) {
            if (!vede(i))
                continue;
            const Forma& f = forme_[i];
            if (el[i].forma == FormaElemento::Punto) {
                if (!f.parti.isEmpty())
                    for (const QPointF& q : f.parti.first())
                        prova(i, q);
            } else {
                prova(i, f.centro);
            }
        }
        return migliore;
    };

    // 1. On a symbol.
    if (const int s = simboloVicino(RaggioMarcatore); s >= 0)
        return fatto(s);

    // 2. The smallest area under the pointer and the nearest line drawn there.
    const Griglia& g = griglia_;
    const int cx = int(std::floor(p.x() / g.lato));
    const int cy = int(std::floor(p.y() / g.lato));
    const int* inizio = nullptr;
    const int* fine = nullptr;
    if (cx >= 0 && cy >= 0 && cx < g.colonne && cy < g.righe) {
        const size_t k = size_t(cy) * size_t(g.colonne) + size_t(cx);
        inizio = g.elementi.data() + g.inizio[k];
        fine = g.elementi.data() + g.inizio[k + 1];
    }
    const double proprio = raggioProprioLinee();
    int area = -1, linea = -1, lineaVicina = -1;
    double dLinea = proprio, dVicina = TolleranzaLinee;
    for (const int* it = inizio; it != fine; ++it) {
        const int i = *it;
        const ElementoMappa& e = el[i];
        if (e.ruolo != RuoloElemento::Elemento || !vede(i))
            continue;
        const Forma& f = forme_[i];
        if (e.forma == FormaElemento::Area) {
            // The lines come first in the cell, then the areas smallest first: the first area
            // under the pointer is the smallest, and with a line there only an area that the
            // line must leave alone (none is larger than superficieProtetta_) can still win.
            if (linea >= 0 && f.superficie > superficieProtetta_)
                break;
            if (e.categoria == u"indistinto" || !f.limiti.contains(p))
                continue;
            if (dentroAnelli(f.parti, f.limitiParti, p)) {
                area = i;
                break;
            }
        } else if (e.forma == FormaElemento::Linea) {
            const double t = TolleranzaLinee;
            if (!f.limiti.adjusted(-t, -t, t, t).contains(p))
                continue;
            const double d = distanzaLinee(f.parti, f.limitiParti, p, t);
            if (d <= dVicina) {
                dVicina = d;
                lineaVicina = i;
            }
            if (d <= dLinea) {
                dLinea = d;
                linea = i;
            }
        }
    }
    if (area >= 0 && linea >= 0)
        return fatto(forme_[area].protetta ? area : linea);
    if (area >= 0)
        return fatto(area);
    if (linea >= 0)
        return fatto(linea);

    // 3. The margins of symbols and lines, where no element's own area is.
    if (const int s = simboloVicino(RaggioPresaMarcatore); s >= 0)
        return fatto(s);
    if (lineaVicina >= 0)
        return fatto(lineaVicina);

    // 4. Physical maps report their border layer, then the undistinguished land.
    if (dati_->tipo != TipoMappa::Fisica)
        return c;
    for (const int* it = inizio; it != fine; ++it) {
        const int i = *it;
        if (el[i].ruolo != RuoloElemento::Confine)
            continue;
        const Forma& f = forme_[i];
        const double t = TolleranzaConfine;
        if (!f.limiti.adjusted(-t, -t, t, t).contains(p))
            continue;
        const bool colpito = el[i].forma == FormaElemento::Area
                                 ? dentroAnelli(f.parti, f.limitiParti, p)
                                 : distanzaLinee(f.parti, f.limitiParti, p, t) <= t;
        if (colpito) {
            c.confine = true;
            c.nome = dati_->stratoConfini;
            return c;
        }
    }
    for (const int* it = inizio; it != fine; ++it) {
        const int i = *it;
        const ElementoMappa& e = el[i];
        if (e.ruolo != RuoloElemento::Elemento || e.forma != FormaElemento::Area ||
            e.categoria != u"indistinto" || !vede(i))
            continue;
        const Forma& f = forme_[i];
        if (f.limiti.contains(p) && dentroAnelli(f.parti, f.limitiParti, p)) {
            fatto(i);
            if (c.nome.isEmpty())
                c.nome = QStringLiteral("Indistinto");
            return c;
        }
    }
    return c;
}
