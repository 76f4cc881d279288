#include "configuration/FormConfigura.h"

#include "configuration/ControlliConfigura.h"
#include "core/configurazione/Configurazione.h"
#include "core/scansione/OpzioniScansione.h"
#include "core/stato/StatoProgramma.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

// The "Input" tab: the access mode, the scanning speed and the switch options.

using namespace ControlliConfigura;

QWidget* FormConfigura::CreaInput() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("FramePunt"));
    auto* l = new QVBoxLayout(p);
    gruppoModalita_ = new QButtonGroup(this);
    const QString testi[3] = {QStringLiteral("&Mouse"),
                              QStringLiteral("Scansione manuale - &spazio e invio"),
                              QStringLiteral("Scansione &automatica - spazio")};
    const int modalita[3] = {ModalitaMouse, ModalitaScansioneManuale, ModalitaScansioneAutomatica};
    for (int i = 0; i < 3; ++i) {
        option4_[i] = new QRadioButton(testi[i], p);
        option4_[i]->setObjectName(QStringLiteral("Option4_%1").arg(modalita[i]));
        option4_[i]->setAccessibleName(QString(testi[i]).remove(u'&'));
        gruppoModalita_->addButton(option4_[i], modalita[i]);
        l->addWidget(option4_[i]);
        const int m = modalita[i];
        connect(option4_[i], &QRadioButton::clicked, this, [this, m] { ModalitaCliccata(m); });
    }
    label7_ = Etichetta(QString(), p, QStringLiteral("Label7"));
    hscroll3_ =
        Cursore(p, QStringLiteral("HScroll3"), QStringLiteral("Velocità della scansione"), 4, 60);
    hscroll3_->setPageStep(4);
    label7_->setBuddy(hscroll3_);
    connect(hscroll3_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!aggiornando_)
            Stato().Profilo.TempoScansione = qint16(v);
        AggiornaDidascaliaScansione();
    });
    l->addWidget(label7_);
    l->addWidget(hscroll3_);
    checkRiparti_ = new QCheckBox(QStringLiteral("&Riparti dall'inizio dopo la selezione"), p);
    checkRiparti_->setObjectName(QStringLiteral("CheckRiparti"));
    checkRiparti_->setAccessibleName(QStringLiteral("Riparti dall'inizio dopo la selezione"));
    connect(checkRiparti_, &QCheckBox::toggled, this, [this](bool si) {
        if (!aggiornando_)
            Stato().Profilo.RipartiDopoSelezione = si;
    });
    check3_ = new QCheckBox(QStringLiteral("&Usa puntatore di sistema"), p);
    check3_->setObjectName(QStringLiteral("Check3"));
    check3_->setAccessibleName(QStringLiteral("Usa puntatore di sistema"));
    connect(check3_, &QCheckBox::toggled, this, [this](bool si) {
        if (!aggiornando_)
            Stato().Profilo.PuntatoreSistema = si;
    });
    l->addWidget(checkRiparti_);
    l->addWidget(check3_);

    // The switch options, kept per user beside the profile.
    auto* opzioni = new QGroupBox(QStringLiteral("Opzioni dei sensori"), p);
    opzioni->setObjectName(QStringLiteral("FrameOpzioni"));
    auto* lo = new QVBoxLayout(opzioni);
    checkLeggi_ = new QCheckBox(QStringLiteral("&Leggi l'elemento evidenziato"), opzioni);
    checkLeggi_->setObjectName(QStringLiteral("CheckLeggiEvidenziato"));
    checkLeggi_->setAccessibleName(QStringLiteral("Leggi l'elemento evidenziato"));
    connect(checkLeggi_, &QCheckBox::toggled, this, [this](bool si) {
        if (!aggiornando_)
            Stato().Opzioni.leggiEvidenziato = si;
    });
    labelAccettazione_ = Etichetta(QString(), opzioni, QStringLiteral("LabelAccettazione"));
    hscrollAccettazione_ =
        Cursore(opzioni, QStringLiteral("HScrollAccettazione"),
                QStringLiteral("Tempo di accettazione"), 0, AccettazioneDecimiMassima);
    hscrollAccettazione_->setPageStep(1);
    labelAccettazione_->setBuddy(hscrollAccettazione_);
    connect(hscrollAccettazione_, &QScrollBar::valueChanged, this, [this](int v) {
        labelAccettazione_->setText(Configurazione::DidascaliaAccettazione(v));
        if (!aggiornando_)
            Stato().Opzioni.accettazioneDecimi = v;
    });
    labelGiri_ = Etichetta(QString(), opzioni, QStringLiteral("LabelGiri"));
    hscrollGiri_ = Cursore(opzioni, QStringLiteral("HScrollGiri"),
                           QStringLiteral("Giri prima della pausa"), 0, GiriPrimaDellaPausaMassimi);
    hscrollGiri_->setPageStep(1);
    labelGiri_->setBuddy(hscrollGiri_);
    connect(hscrollGiri_, &QScrollBar::valueChanged, this, [this](int v) {
        labelGiri_->setText(Configurazione::DidascaliaGiri(v));
        if (!aggiornando_)
            Stato().Opzioni.giriPrimaDellaPausa = v;
    });
    checkSpessa_ = new QCheckBox(QStringLiteral("&Evidenziazione spessa"), opzioni);
    checkSpessa_->setObjectName(QStringLiteral("CheckEvidenziazioneSpessa"));
    checkSpessa_->setAccessibleName(QStringLiteral("Evidenziazione spessa"));
    connect(checkSpessa_, &QCheckBox::toggled, this, [this](bool si) {
        if (!aggiornando_)
            Stato().Opzioni.evidenziazioneSpessa = si;
    });
    lo->addWidget(checkLeggi_);
    lo->addWidget(labelAccettazione_);
    lo->addWidget(hscrollAccettazione_);
    lo->addWidget(labelGiri_);
    lo->addWidget(hscrollGiri_);
    lo->addWidget(checkSpessa_);
    l->addWidget(opzioni);
    l->addStretch(1);
    return p;
}

void FormConfigura::ModalitaCliccata(int modalita) {
    ProfiloUtente& p = Stato().Profilo;
    hscroll3_->hide();
    label7_->hide();
    if (!aggiornando_)
        p.ModalitaAccesso = qint16(modalita);
    checkRiparti_->setEnabled(modalita > 1);
    if (modalita == ModalitaScansioneAutomatica) {
        {
            const QSignalBlocker b(hscroll3_);
            hscroll3_->setValue(std::clamp<int>(p.TempoScansione, 4, 60));
        }
        AggiornaDidascaliaScansione();
        hscroll3_->show();
        label7_->show();
    }
}

void FormConfigura::AggiornaDidascaliaScansione() {
    label7_->setText(Configurazione::DidascaliaScansione(hscroll3_->value()));
}
