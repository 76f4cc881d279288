#include "configuration/ControlliConfigura.h"

#include "core/catalogo/Tavolozza.h"

#include <QLabel>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

namespace ControlliConfigura {

QColor Colore(int indice) {
    return QColor::fromRgb(Tavolozza::Rgb(indice));
}

void Colora(QWidget* w, const QColor& sfondo, const QColor& testo) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, sfondo);
    pal.setColor(QPalette::Button, sfondo);
    pal.setColor(QPalette::WindowText, testo);
    pal.setColor(QPalette::ButtonText, testo);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QScrollBar* Cursore(QWidget* parent, const QString& nome, const QString& accessibile, int minimo,
                    int massimo) {
    auto* s = new QScrollBar(Qt::Horizontal, parent);
    s->setObjectName(nome);
    s->setAccessibleName(accessibile);
    s->setRange(minimo, massimo);
    s->setPageStep(std::max(1, (massimo - minimo) / 10));
    s->setFocusPolicy(Qt::StrongFocus);
    s->setMinimumHeight(24);
    return s;
}

QLabel* Etichetta(const QString& testo, QWidget* parent, const QString& nome) {
    auto* l = new QLabel(testo, parent);
    l->setWordWrap(true);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

} // namespace ControlliConfigura
