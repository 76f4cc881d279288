#include "configuration/FormConfigura.h"

#include "configuration/ControlliConfigura.h"
#include "core/configurazione/Configurazione.h"
#include "core/stato/StatoProgramma.h"
#include "media/AnnuncioScansione.h"
#include "media/Assistente.h"
#include "media/Personaggio.h"
#include "media/ServizioVoce.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

// The "Audio" tab: speech and sounds on or off, speed and pitch, the voice, the reading character
// and the voice test.

using namespace ControlliConfigura;

namespace {

FormConfigura::ElencoVoci& elencoVoci() {
    static FormConfigura::ElencoVoci f;
    return f;
}

} // namespace

void FormConfigura::ImpostaElencoVoci(ElencoVoci f) {
    elencoVoci() = std::move(f);
}

QWidget* FormConfigura::CreaAudio() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("FrameVoce"));
    auto* l = new QGridLayout(p);
    check1_ = new QCheckBox(QStringLiteral("&Attiva parlato"), p);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setAccessibleName(QStringLiteral("Attiva parlato"));
    connect(check1_, &QCheckBox::toggled, this, [this](bool si) {
        if (!aggiornando_)
            Stato().Profilo.ParlatoAttivo = si;
    });
    checkSuoni_ = new QCheckBox(QStringLiteral("Attiva &suoni"), p);
    checkSuoni_->setObjectName(QStringLiteral("CheckSuoni"));
    checkSuoni_->setAccessibleName(QStringLiteral("Attiva suoni"));
    connect(checkSuoni_, &QCheckBox::toggled, this, [this](bool si) {
        if (!aggiornando_)
            Stato().Profilo.SuoniAttivi = si;
    });
    l->addWidget(check1_, 0, 0);
    l->addWidget(checkSuoni_, 0, 1);
    label1_ = Etichetta(QString(), p, QStringLiteral("Label1"));
    hscroll1_ = Cursore(p, QStringLiteral("HScroll1"), QStringLiteral("Velocità della voce"),
                        VelocitaVoceMinima, VelocitaVoceMassima);
    label2_ = Etichetta(QString(), p, QStringLiteral("Label2"));
    hscroll2_ = Cursore(p, QStringLiteral("HScroll2"), QStringLiteral("Tono della voce"),
                        TonoVoceMinimo, TonoVoceMassimo);
    label1_->setBuddy(hscroll1_);
    label2_->setBuddy(hscroll2_);
    l->addWidget(label1_, 1, 0);
    l->addWidget(hscroll1_, 1, 1);
    l->addWidget(label2_, 2, 0);
    l->addWidget(hscroll2_, 2, 1);
    connect(hscroll1_, &QScrollBar::valueChanged, this, [this](int v) {
        label1_->setText(Configurazione::DidascaliaVelocita(v));
        if (aggiornando_)
            return;
        Stato().Profilo.VelocitaVoce = qint16(v);
        Stato().PrefissoVoce = PrefissoVoce(Stato().Profilo);
    });
    connect(hscroll2_, &QScrollBar::valueChanged, this, [this](int v) {
        label2_->setText(Configurazione::DidascaliaTono(v));
        if (aggiornando_)
            return;
        Stato().Profilo.TonoVoce = qint16(v);
        Stato().PrefissoVoce = PrefissoVoce(Stato().Profilo);
    });
    auto* label6 =
        Etichetta(QStringLiteral("modifica linguaggio di lettura"), p, QStringLiteral("Label6"));
    l->addWidget(label6, 3, 0, 1, 2);
    list2_ = new QListWidget(p);
    list2_->setObjectName(QStringLiteral("List2"));
    list2_->setAccessibleName(QStringLiteral("Voci"));
    list3_ = new QListWidget(p);
    list3_->setObjectName(QStringLiteral("List3"));
    list3_->setAccessibleName(QStringLiteral("Personaggi"));
    connect(list2_, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!aggiornando_)
            VoceScelta(r);
    });
    connect(list3_, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!aggiornando_)
            PersonaggioScelto(r);
    });
    l->addWidget(Etichetta(QStringLiteral("Voce:"), p), 4, 0);
    l->addWidget(Etichetta(QStringLiteral("Personaggio:"), p), 4, 1);
    l->addWidget(list2_, 5, 0);
    l->addWidget(list3_, 5, 1);
    text2_ = new QLineEdit(TestoProva, p);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setAccessibleName(QStringLiteral("Frase di prova"));
    command1_ = new QPushButton(QStringLiteral("&Prova voce"), p);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAccessibleName(QStringLiteral("Prova voce"));
    connect(command1_, &QPushButton::clicked, this, &FormConfigura::ProvaVoce);
    l->addWidget(text2_, 6, 0);
    l->addWidget(command1_, 6, 1);
    picAgent_ = new QWidget(p);
    picAgent_->setObjectName(QStringLiteral("picAgent"));
    picAgent_->setAccessibleName(QStringLiteral("Personaggio"));
    picAgent_->setMinimumSize(160, 200);
    l->addWidget(picAgent_, 0, 2, 7, 1);
    l->setColumnStretch(0, 1);
    l->setColumnStretch(1, 1);
    return p;
}

void FormConfigura::ImpostaVoce() {
    const ProfiloUtente& p = Stato().Profilo;
    const bool prima = aggiornando_;
    aggiornando_ = true;
    list2_->clear();
    QList<ModoSintesi> tutte = elencoVoci() ? elencoVoci()() : ServizioVoce::Modi();
    voci_.clear();
    for (const ModoSintesi& m : std::as_const(tutte))
        if (m.lingua == u"it")
            voci_.append(m);
    for (const ModoSintesi& m : std::as_const(voci_))
        list2_->addItem(m.nome);
    // The voice the profile names; an unknown one is spoken with the default Italian voice,
    // which the list shows (the profile keeps its value until a voice is chosen).
    const QString file = FileDelModo(voci_, p.ModoVoce);
    for (int i = 0; i < voci_.size(); ++i)
        if (voci_[i].file == file)
            list2_->setCurrentRow(i);

    list3_->clear();
    const QStringList personaggi = ElencoPersonaggi();
    for (const QString& n : personaggi) {
        auto* it = new QListWidgetItem(Configurazione::NomeProprio(n), list3_);
        it->setData(Qt::UserRole, n);
        if (n.compare(p.Personaggio, Qt::CaseInsensitive) == 0)
            list3_->setCurrentItem(it);
    }
    aggiornando_ = prima;
}

void FormConfigura::VoceScelta(int riga) {
    if (riga < 0 || riga >= voci_.size())
        return;
    ProfiloUtente& p = Stato().Profilo;
    p.ModoVoce = voci_[riga].identificatore;
    if (assistente_)
        assistente_->ImpostaModoVoce(p.ModoVoce);
}

void FormConfigura::PersonaggioScelto(int riga) {
    QListWidgetItem* it = list3_->item(riga);
    if (!it)
        return;
    Stato().Profilo.Personaggio = it->data(Qt::UserRole).toString();
    const bool visibile = schede_->currentIndex() == Audio;
    CaricaPersonaggio();
    if (visibile)
        MostraPersonaggio(true);
}

void FormConfigura::CaricaPersonaggio() {
    if (assistente_) {
        assistente_->StopAll();
        assistente_->Hide();
        assistente_->deleteLater();
    }
    assistente_ = CaricaAssistente(this, Stato().Profilo, NuovaVoce());
    assistente_->SoundEffectsOn = false;
    assistente_->StileFumetto &= ~1;
    assistente_->ImpostaModoVoce(Stato().Profilo.ModoVoce);
}

void FormConfigura::MostraPersonaggio(bool visibile) {
    if (!assistente_)
        return;
    if (!visibile) {
        assistente_->Hide();
        return;
    }
    const QPoint p = picAgent_->mapToGlobal(QPoint(0, 0));
    assistente_->MoveTo(p.x(), p.y() + 50);
    assistente_->Show();
}

void FormConfigura::ProvaVoce() {
    if (!assistente_)
        return;
    const ProfiloUtente& p = Stato().Profilo;
    const QString frase = text2_->text().trimmed().isEmpty() ? TestoProva : text2_->text();
    assistente_->StopAll();
    assistente_->ImpostaModoVoce(p.ModoVoce);
    assistente_->Speak(PrefissoVoce(p) + frase);
}
