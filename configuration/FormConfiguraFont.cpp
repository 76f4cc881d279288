#include "configuration/FormConfigura.h"

#include "configuration/ControlliConfigura.h"
#include "core/stato/StatoProgramma.h"
#include "workspace/base/Messaggi.h"

#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The "Fonts" tab: the profile's font and its sample.

using namespace ControlliConfigura;

namespace {

FormConfigura::SceltaFont& sceltaFont() {
    static FormConfigura::SceltaFont f;
    return f;
}

} // namespace

void FormConfigura::ImpostaSceltaFont(SceltaFont f) {
    sceltaFont() = std::move(f);
}

QWidget* FormConfigura::CreaFonts() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("FrameColori"));
    auto* l = new QVBoxLayout(p);
    command3_ = new QPushButton(QStringLiteral("&Fonts"), p);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setAccessibleName(QStringLiteral("Scegli il font"));
    connect(command3_, &QPushButton::clicked, this, &FormConfigura::ScegliFont);
    l->addWidget(command3_, 0, Qt::AlignLeft);
    label8_ = Etichetta(QStringLiteral("Esempio di casella di testo"), p, QStringLiteral("Label8"));
    label8_->setAccessibleName(QStringLiteral("Esempio del font"));
    label8_->setAutoFillBackground(true);
    label8_->setMargin(8);
    l->addWidget(label8_);
    l->addStretch(1);
    return p;
}

void FormConfigura::ScegliFont() {
    QFont iniziale = label8_->font();
    std::optional<QFont> scelto;
    if (const SceltaFont& f = sceltaFont()) {
        scelto = f(iniziale, this);
    } else {
        bool ok = false;
        const QFont r = QFontDialog::getFont(&ok, iniziale, this, QStringLiteral("Fonts"));
        if (ok)
            scelto = r;
    }
    if (!scelto)
        return;
    const int punti = scelto->pointSize();
    if (scelto->family().trimmed().isEmpty() || punti <= 0 || punti > 32767) {
        messaggi().Errore(this,
                          QStringLiteral("selezionare sia il tipo di font che la dimensione"));
        return;
    }
    ProfiloUtente& p = Stato().Profilo;
    p.NomeFont = scelto->family();
    p.DimensioneFont = qint16(punti);
    QFont mostrato = *scelto;
    label8_->setFont(mostrato);
    ImpostaColori();
    // Bold, italic and underline show in the sample; only name and size are kept.
    mostrato.setPointSize(punti);
    label8_->setFont(mostrato);
}
