#include "configuration/FormConfigura.h"

#include "configuration/ControlliConfigura.h"
#include "configuration/GrigliaTavolozza.h"
#include "core/catalogo/Preset.h"
#include "core/configurazione/Configurazione.h"
#include "core/stato/StatoProgramma.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The "Politiche" and "Fisiche" tabs: the presets and the palette they share, the roles and
// their samples.

using namespace ControlliConfigura;

namespace {

QFrame* Campione(QWidget* parent, const QString& nome) {
    auto* f = new QFrame(parent);
    f->setObjectName(nome);
    f->setFrameShape(QFrame::Box);
    f->setMinimumSize(48, 28);
    f->setAutoFillBackground(true);
    return f;
}

} // namespace

QWidget* FormConfigura::CreaColori() {
    // FrameColoriPolitiche: the presets and the palette, shared by the two colour tabs.
    auto* f = new QWidget;
    f->setObjectName(QStringLiteral("FrameColoriPolitiche"));
    auto* l = new QVBoxLayout(f);
    auto* preset = new QGroupBox(QStringLiteral("Schemi di colori"), f);
    auto* lp = new QHBoxLayout(preset);
    lp->setSpacing(12);
    auto* gruppo = new QButtonGroup(this);
    const QString testi[5] = {
        QStringLiteral("Configurazione &1"), QStringLiteral("Configurazione &2"),
        QStringLiteral("Configurazione &3"), QStringLiteral("Configurazione &4"),
        QStringLiteral("Configurazione &personale")};
    for (int k = 0; k < 5; ++k) {
        option3_[k] = new QRadioButton(testi[k], preset);
        option3_[k]->setObjectName(QStringLiteral("Option3_%1").arg(k));
        option3_[k]->setAccessibleName(QString(testi[k]).remove(u'&'));
        gruppo->addButton(option3_[k], k);
        lp->addWidget(option3_[k]);
        connect(option3_[k], &QRadioButton::clicked, this, [this, k] { PresetCliccato(k); });
    }
    lp->addStretch(1);
    l->addWidget(preset);
    griglia_ = new GrigliaTavolozza(f);
    connect(griglia_, &GrigliaTavolozza::cliccata, this, &FormConfigura::ColoreCliccato);
    l->addWidget(griglia_, 1);

    // FramePol: the political roles and their samples.
    framePol_ = new QWidget;
    framePol_->setObjectName(QStringLiteral("FramePol"));
    auto* gp = new QGridLayout(framePol_);
    gruppoPol_ = new QButtonGroup(this);
    const QStringList pol = Configurazione::RuoliPolitici();
    // The sample of each role: [0..4] and "Sfondo mappa" [5] have one; background and texts show
    // on the frame and the options themselves.
    const int campionePol[8] = {0, 1, 2, 3, 4, -1, -1, 5};
    for (int i = 0; i < 6; ++i)
        casellaColore_ << Campione(framePol_, QStringLiteral("CasellaColore_%1").arg(i));
    for (int i = 0; i < pol.size(); ++i) {
        auto* o = new QRadioButton(pol[i], framePol_);
        o->setObjectName(QStringLiteral("Option2_%1").arg(i));
        o->setAccessibleName(QStringLiteral("Colore da cambiare: ") + pol[i]);
        gruppoPol_->addButton(o, i);
        option2_ << o;
        gp->addWidget(o, i % 4, (i / 4) * 2);
        if (campionePol[i] >= 0) {
            QFrame* c = casellaColore_[campionePol[i]];
            c->setAccessibleName(QStringLiteral("Campione ") + pol[i]);
            gp->addWidget(c, i % 4, (i / 4) * 2 + 1);
        }
    }
    label5_ = Etichetta(QStringLiteral("Esempio dei  colori scelti"), framePol_,
                        QStringLiteral("Label5"));
    gp->addWidget(label5_, 4, 0, 1, 4);
    option2_[0]->setChecked(true);

    // FrameFis: the physical roles.
    frameFis_ = new QWidget;
    frameFis_->setObjectName(QStringLiteral("FrameFis"));
    auto* gf = new QGridLayout(frameFis_);
    gruppoFis_ = new QButtonGroup(this);
    const QStringList fis = Configurazione::RuoliFisici();
    for (int i = 0; i < fis.size(); ++i) {
        auto* o = new QRadioButton(fis[i], frameFis_);
        o->setObjectName(QStringLiteral("OptionFis_%1").arg(i));
        o->setAccessibleName(QStringLiteral("Colore da cambiare: ") + fis[i].trimmed());
        gruppoFis_->addButton(o, i);
        optionFis_ << o;
        QFrame* c = Campione(frameFis_, QStringLiteral("CasellaColoreFis_%1").arg(i));
        c->setAccessibleName(QStringLiteral("Campione ") + fis[i].trimmed());
        casellaColoreFis_ << c;
        gf->addWidget(o, i % 6, (i / 6) * 2);
        gf->addWidget(c, i % 6, (i / 6) * 2 + 1);
    }
    optionFis_[0]->setChecked(true);
    // At first the colours can be changed one by one ("Configurazione personale").
    option3_[4]->setChecked(true);
    return f;
}

void FormConfigura::AbilitaRuoli(bool si) {
    for (QRadioButton* o : std::as_const(option2_))
        o->setEnabled(si);
    for (QRadioButton* o : std::as_const(optionFis_))
        o->setEnabled(si);
}

void FormConfigura::PresetCliccato(int k) {
    ProfiloUtente& p = Stato().Profilo;
    const int scheda = schede_->currentIndex();
    if (scheda == Fisiche && k >= 0 && k < NumeroPresetFisici)
        ApplicaPresetFisico(p, k + 1);
    if (scheda == Politiche && k >= 0 && k < NumeroPresetPolitici)
        ApplicaPresetPolitico(p, k + 1);
    AbilitaRuoli(k == 4);
    ImpostaColori();
}

void FormConfigura::ColoreCliccato(int indice) {
    // Only "Configurazione personale" lets the palette change a colour.
    if (!option3_[4]->isChecked())
        return;
    ProfiloUtente& p = Stato().Profilo;
    const int scheda = schede_->currentIndex();
    if (scheda == Fisiche) {
        const int ruolo = gruppoFis_->checkedId();
        if (!Configurazione::ImpostaRuoloFisico(p, ruolo, indice))
            return;
        const QColor c = Colore(indice);
        if (ruolo == Configurazione::RuoloFisicoSfondo) {
            for (QRadioButton* o : std::as_const(optionFis_))
                Colora(o, c, Colore(p.SchemaFisico[1]));
            Colora(frameFis_, c, Colore(p.SchemaFisico[1]));
        } else if (ruolo == Configurazione::RuoloFisicoTesti) {
            for (QRadioButton* o : std::as_const(optionFis_))
                Colora(o, Colore(p.SchemaFisico[11]), c);
        }
        Colora(casellaColoreFis_[ruolo], c, Colore(p.SchemaFisico[1]));
        return;
    }
    if (scheda == Politiche) {
        const int ruolo = gruppoPol_->checkedId();
        if (!Configurazione::ImpostaRuoloPolitico(p, ruolo, indice))
            return;
        const QColor sfondo = Colore(p.ColoreSfondo);
        const QColor testo = Colore(p.ColoreTesto);
        switch (ruolo) {
        case Configurazione::RuoloPoliticoSfondo:
        case Configurazione::RuoloPoliticoTesti:
            Colora(framePol_, sfondo, testo);
            Colora(label5_, sfondo, testo);
            for (QRadioButton* o : std::as_const(option2_))
                Colora(o, sfondo, testo);
            break;
        case 7:
            Colora(casellaColore_[5], Colore(indice), testo);
            break;
        default:
            Colora(casellaColore_[ruolo], Colore(indice), testo);
            break;
        }
    }
}
