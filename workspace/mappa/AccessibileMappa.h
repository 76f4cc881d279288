#pragma once

#include "gui/mappa/VistaMappa.h"

#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

// What the accessible map asks of its widget (MappaWidget implements it): the view (names,
// rectangles, the highlight, the hit rule), which elements are its children, and the click of
// an element. The widget makes the interfaces of its children and keeps them, so that events
// and queries meet the same objects.
class ElementiAccessibili {
public:
    virtual const VistaMappa& vista() const = 0;
    virtual int numeroFigliAccessibili() const = 0;
    virtual int elementoDelFiglio(int figlio) const = 0;
    virtual int figlioDellElemento(int elemento) const = 0;
    virtual QAccessibleInterface* interfacciaFiglio(int figlio) const = 0;
    // Reports the element as a click on it would.
    virtual void attivaElemento(int indice) = 0;

protected:
    ~ElementiAccessibili() = default;
};

// The map as a list for screen readers: each named element is an item with its name, its
// rectangle on screen and whether it is highlighted; "press" reports it as a click would. Given
// to every widget that is ElementiAccessibili.
class AccessibileMappa : public QAccessibleWidget {
public:
    explicit AccessibileMappa(QWidget* w);
    int childCount() const override;
    QAccessibleInterface* child(int indice) const override;
    int indexOfChild(const QAccessibleInterface* figlio) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

private:
    const ElementiAccessibili* mappa() const;
};

class AccessibileElementoMappa : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // mappa is the widget, elementi the same object seen as ElementiAccessibili.
    AccessibileElementoMappa(QWidget* mappa, ElementiAccessibili* elementi, int elemento);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& azione) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int elemento() const { return elemento_; }

private:
    // The view of the map, nullptr once the widget is gone.
    const VistaMappa* vista() const { return mappa_ ? &elementi_->vista() : nullptr; }

    QPointer<QWidget> mappa_;
    ElementiAccessibili* elementi_;
    int elemento_;
};

// Registers the factory that gives the map widget its accessible interface (once per program).
void InstallaAccessibilitaMappa();
