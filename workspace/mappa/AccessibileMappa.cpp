#include "workspace/mappa/AccessibileMappa.h"

#include <QWindow>

AccessibileMappa::AccessibileMappa(QWidget* w)
    : QAccessibleWidget(w, QAccessible::List, QStringLiteral("Mappa")) {}

const ElementiAccessibili* AccessibileMappa::mappa() const {
    return dynamic_cast<const ElementiAccessibili*>(widget());
}

int AccessibileMappa::childCount() const {
    return mappa()->numeroFigliAccessibili();
}

QAccessibleInterface* AccessibileMappa::child(int indice) const {
    return mappa()->interfacciaFiglio(indice);
}

int AccessibileMappa::indexOfChild(const QAccessibleInterface* figlio) const {
    const auto* e = dynamic_cast<const AccessibileElementoMappa*>(figlio);
    return e ? mappa()->figlioDellElemento(e->elemento()) : -1;
}

QAccessibleInterface* AccessibileMappa::childAt(int x, int y) const {
    const QPoint locale = widget()->mapFromGlobal(QPoint(x, y));
    const VistaMappa::Colpo c = mappa()->vista().colpisci(locale);
    return c.indice >= 0 ? child(mappa()->figlioDellElemento(c.indice)) : nullptr;
}

QString AccessibileMappa::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const DatiMappa* dm = mappa()->vista().dati();
        if (dm && !dm->area.isEmpty())
            return (dm->tipo == TipoMappa::Fisica ? QStringLiteral("Mappa fisica: ")
                                                  : QStringLiteral("Mappa politica: ")) +
                   dm->area;
        return QStringLiteral("Mappa");
    }
    return QAccessibleWidget::text(t);
}

AccessibileElementoMappa::AccessibileElementoMappa(QWidget* mappa, ElementiAccessibili* elementi,
                                                   int elemento)
    : mappa_(mappa), elementi_(elementi), elemento_(elemento) {}

bool AccessibileElementoMappa::isValid() const {
    return vista() && vista()->dati() && elemento_ >= 0 &&
           elemento_ < vista()->dati()->elementi.size();
}

QWindow* AccessibileElementoMappa::window() const {
    return mappa_ ? mappa_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibileElementoMappa::parent() const {
    return mappa_ ? QAccessible::queryAccessibleInterface(mappa_.data()) : nullptr;
}

QString AccessibileElementoMappa::text(QAccessible::Text t) const {
    if (!isValid())
        return {};
    const ElementoMappa& e = vista()->dati()->elementi[elemento_];
    if (t == QAccessible::Name)
        return e.nome;
    if (t == QAccessible::Description)
        return e.categoria;
    return {};
}

QRect AccessibileElementoMappa::rect() const {
    if (!isValid())
        return {};
    const QRect locale =
        vista()->rettangoloElemento(elemento_).toAlignedRect().intersected(mappa_->rect());
    return QRect(mappa_->mapToGlobal(locale.topLeft()), locale.size());
}

QAccessible::State AccessibileElementoMappa::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = vista()->evidenziato(elemento_);
    s.focused = s.selected;
    s.invisible = !vista()->visibile(elemento_);
    s.offscreen = !mappa_->visibleRegion().boundingRect().intersects(
        vista()->rettangoloElemento(elemento_).toAlignedRect());
    return s;
}

void* AccessibileElementoMappa::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibileElementoMappa::actionNames() const {
    return {pressAction()};
}

void AccessibileElementoMappa::doAction(const QString& azione) {
    if (azione == pressAction() && mappa_)
        elementi_->attivaElemento(elemento_);
}

namespace {
QAccessibleInterface* fabbrica(const QString&, QObject* oggetto) {
    if (oggetto && oggetto->isWidgetType() && dynamic_cast<ElementiAccessibili*>(oggetto))
        return new AccessibileMappa(static_cast<QWidget*>(oggetto));
    return nullptr;
}
} // namespace

void InstallaAccessibilitaMappa() {
    static const bool installata = [] {
        QAccessible::installFactory(fabbrica);
        return true;
    }();
    Q_UNUSED(installata);
}
