#pragma once

// What the tabs of the configuration window share: the captions, sliders and colours of their
// controls, and the voice test's sentence.

#include <QColor>
#include <QString>

class QLabel;
class QScrollBar;
class QWidget;

namespace ControlliConfigura {

inline const QString TestoProva = QStringLiteral("Questa è la mia voce.");

// The palette entry as a colour.
QColor Colore(int indice);

// Background and text of a control (window and button roles), filled.
void Colora(QWidget* w, const QColor& sfondo, const QColor& testo);

// A horizontal slider with its name, accessible name and range, a tenth of it per page.
QScrollBar* Cursore(QWidget* parent, const QString& nome, const QString& accessibile, int minimo,
                    int massimo);

// A caption that wraps, with an object name when given.
QLabel* Etichetta(const QString& testo, QWidget* parent, const QString& nome = {});

} // namespace ControlliConfigura
