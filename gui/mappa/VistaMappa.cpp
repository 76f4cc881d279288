#include "gui/mappa/VistaMappa.h"

#include "gui/mappa/VistaMappaComune.h"

// The view's state: the map and its mode, the size, the colours and the category frame.

using namespace VistaMappaComune;

namespace {

const QColor coloreElementoIniziale(0xD8, 0xD8, 0xD8);
const QColor coloreConfiniIniziale(0x40, 0x40, 0x40);

QColor coloreDaTesto(const QString& rrggbb) {
    QString t = rrggbb.trimmed();
    if (t.startsWith(u'#'))
        t.remove(0, 1);
    if (t.size() != 6)
        return {};
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    return ok ? QColor::fromRgb(QRgb(0xFF000000u | v)) : QColor();
}

} // namespace

VistaMappa::VistaMappa() = default;

void VistaMappa::impostaDati(std::shared_ptr<const DatiMappa> dati, bool puzzle,
                             bool trascinamento) {
    dati_ = std::move(dati);
    puzzle_ = puzzle;
    trascinamento_ = trascinamento;
    const qsizetype n = dati_ ? dati_->elementi.size() : 0;
    colori_ = QList<QColor>(n);
    coloriPezzi_ = QList<QColor>(n);
    pezzi_ = QList<Pezzo>(n);
    coloreConfini_ = QColor();
    fotogramma_ = 0;
    offerto_ = -1;
    trascinando_ = false;
    cacheValida_ = false;
}

void VistaMappa::impostaDimensione(QSize dimensione) {
    if (dimensione == dimensione_)
        return;
    dimensione_ = dimensione;
    cacheValida_ = false;
}

// --- colours ----------------------------------------------------------------------------------

bool VistaMappa::colora(const QString& oggetto, const QString& rrggbb) {
    const QColor c = coloreDaTesto(rrggbb);
    return c.isValid() && colora(oggetto, c);
}

bool VistaMappa::colora(const QString& oggetto, const QColor& colore) {
    if (!dati_ || !colore.isValid())
        return false;
    if (auto it = dati_->perNome.constFind(oggetto); it != dati_->perNome.cend()) {
        for (int i : *it)
            colori_[i] = colore;
        return true;
    }
    if (oggetto.endsWith(u'p')) {
        const QString elemento = oggetto.chopped(1);
        if (elemento != dati_->stratoConfini) {
            if (auto it = dati_->perNome.constFind(elemento); it != dati_->perNome.cend()) {
                for (int i : *it)
                    coloriPezzi_[i] = colore;
                return true;
            }
        }
    }
    return false;
}

QColor VistaMappa::coloreElemento(int i) const {
    if (!dati_ || i < 0 || i >= colori_.size())
        return {};
    if (colori_[i].isValid())
        return colori_[i];
    const ElementoMappa& e = dati_->elementi[i];
    if (e.ruolo == RuoloElemento::Confine)
        return coloreConfiniIniziale;
    if (e.ruolo == RuoloElemento::Sfondo) {
        // Land that is not an element: a neutral grey that stands apart from the background.
        const QColor s = sfondo_.toRgb();
        const int g = s.lightness() > 150 ? 0x90 : 0xB8;
        return QColor((s.red() * 3 + g * 7) / 10, (s.green() * 3 + g * 7) / 10,
                      (s.blue() * 3 + g * 7) / 10);
    }
    return coloreElementoIniziale;
}

QColor VistaMappa::colore(const QString& oggetto) const {
    if (!dati_)
        return {};
    if (auto it = dati_->perNome.constFind(oggetto); it != dati_->perNome.cend())
        return coloreElemento(it->first());
    if (oggetto.endsWith(u'p')) {
        if (auto it = dati_->perNome.constFind(oggetto.chopped(1)); it != dati_->perNome.cend()) {
            const QColor c = coloriPezzi_[it->first()];
            return c.isValid() ? c : colorePezzoIniziale;
        }
    }
    return {};
}

void VistaMappa::impostaSfondo(const QColor& c) {
    if (c.isValid())
        sfondo_ = c;
}

void VistaMappa::impostaCornice(const QColor& c) {
    if (c.isValid())
        cornice_ = c;
}

bool VistaMappa::evidenziato(int indice) const {
    return evidenziazione_.isValid() && indice >= 0 && indice < colori_.size() &&
           colori_[indice] == evidenziazione_;
}

// --- frames -----------------------------------------------------------------------------------

bool VistaMappa::impostaFotogramma(int n) {
    if (n < 0 || n > 7)
        return false;
    fotogramma_ = n;
    return true;
}
