#pragma once

#include <QFont>
#include <QList>
#include <QStringList>

#include <memory>

class QPainter;
class QPrinter;
class QWidget;

// A table to print: its rows of cell texts (row 0 is the header), the column widths as on
// screen (any unit: they are scaled to fit the page) and the font.
struct GrigliaDaStampare {
    QList<QStringList> righe;
    QList<int> larghezze;
    QFont font;
};

// StampaGriglia: draws the table as a ruled table from (x, y), in device units: each cell's text
// cut to its column, a gap of 1/24 inch around it, lines between rows and columns, a frame
// around. Columns are scaled to the page width; rows that do not fit go on to a new page, which
// repeats the header row. Returns the number of pages drawn.
int StampaGriglia(QPainter& painter, QPrinter& printer, const GrigliaDaStampare& griglia, int x,
                  int y);
// TestoLimitato: the text less its last characters until it fits the width.
QString TestoLimitato(const QFontMetrics& metriche, const QString& testo, int larghezza);

// The printer of the results window, from the system's printers (sistemaStampa()): the default
// one, or the first, confirmed in the system's print dialog. Nothing when there is no printer
// (motivo then says why) or the pupil cancelled (motivo stays empty).
std::unique_ptr<QPrinter> PreparaStampante(QWidget* proprietario, QString& motivo);

inline const QString NessunaStampante =
    QStringLiteral("Non è installata nessuna stampante: impossibile stampare.");
