#pragma once

#include "workspace/stampa/MotoreStampa.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Printer queues that write each job to its own PDF file, "<cartella>/<queue>-<n>.pdf", standing
// in for the system's printers (ImpostaSistemaStampa); the files are checked with poppler's
// tools. Every queue prints A4 at 300 dpi with 5 mm margins.
class StampantiPdf : public SistemaStampa {
public:
    QString cartella;
    QStringList stampanti;
    QString predefinita;
    QStringList grigie; // monochrome queues
    QStringList rotte;  // queues whose jobs cannot start
    // The print dialog: its answer (nothing set: cancelled); it may change the printer.
    std::function<bool(QPrinter&)> dialogo;
    int lavori = 0;
    QStringList file; // the file of every printer made, in order

    QStringList Stampanti() const override { return stampanti; }
    QString Predefinita() const override { return predefinita; }
    std::unique_ptr<QPrinter> Crea(const QString& nome) override {
        if (!stampanti.contains(nome))
            return nullptr;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setResolution(300);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        p->setColorMode(grigie.contains(nome) ? QPrinter::GrayScale : QPrinter::Color);
        const QString f = rotte.contains(nome)
                              ? QStringLiteral("/cartella-che-non-esiste/x/lavoro.pdf")
                              : cartella + u'/' + nome + u'-' + QString::number(++lavori) +
                                    QStringLiteral(".pdf");
        p->setOutputFileName(f);
        file << f;
        return p;
    }
    bool Dialogo(QPrinter& p, QWidget*, DialogoStampa) override {
        return dialogo ? dialogo(p) : false;
    }
};
