#include "configuration/FormConfigura.h"

#include "configuration/ControlliConfigura.h"
#include "core/catalogo/Tavolozza.h"
#include "core/configurazione/Configurazione.h"
#include "core/stato/StatoProgramma.h"
#include "media/Assistente.h"
#include "workspace/base/Messaggi.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// The window, its activation, the samples of every tab and leaving; each tab's controls and
// handlers are in FormConfigura<Tab>.cpp.

using namespace ControlliConfigura;

namespace {

// Every page scrolls, so that large fonts never clip a control.
QWidget* Scorrevole(QWidget* pagina) {
    auto* area = new QScrollArea;
    area->setWidget(pagina);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

FormConfigura::FormConfigura(QWidget* parent) : FinestraProgramma(parent) {
    setObjectName(QStringLiteral("FormConfigura"));
    setWindowTitle(TitoloProgramma);
    setAccessibleName(QStringLiteral("Configurazione"));
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QMenuBar(this);
    barra->setAccessibleName(QStringLiteral("Barra dei menu"));
    layout->setMenuBar(barra);
    menu_ = barra->addAction(QStringLiteral("&Menu"));
    menu_->setObjectName(QStringLiteral("mnuEsci"));
    menu_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    addAction(menu_);
    connect(menu_, &QAction::triggered, this, &FormConfigura::Esci);

    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("TabStrip1"));
    schede_->setAccessibleName(QStringLiteral("Schede della configurazione"));
    layout->addWidget(schede_);

    frameColori_ = CreaColori();
    const QList<std::pair<QString, QWidget*>> pagine{
        {QStringLiteral("Utente"), CreaUtente()},   {QStringLiteral("Fonts"), CreaFonts()},
        {QStringLiteral("Politiche"), new QWidget}, {QStringLiteral("Fisiche"), new QWidget},
        {QStringLiteral("Audio"), CreaAudio()},     {QStringLiteral("Input"), CreaInput()}};
    for (const auto& [titolo, pagina] : pagine) {
        pagine_ << pagina;
        schede_->addTab(Scorrevole(pagina), titolo);
    }
    layoutPol_ = new QVBoxLayout(pagine_[Politiche]);
    layoutPol_->addWidget(framePol_);
    layoutFis_ = new QVBoxLayout(pagine_[Fisiche]);
    layoutFis_->addWidget(frameFis_);
    connect(schede_, &QTabWidget::currentChanged, this, &FormConfigura::SchedaCliccata);

    CaricaPersonaggio();
    resize(1024, 768);
}

FormConfigura::~FormConfigura() {
    if (assistente_)
        assistente_->StopAll();
}

void FormConfigura::Attivazione() {
    StatoProgramma& s = Stato();
    s.PrefissoVoce = PrefissoVoce(s.Profilo);
    text2_->setText(TestoProva);
    AggiornaControlli();
    {
        const QSignalBlocker b(schede_);
        schede_->setCurrentIndex(Utente);
    }
    SchedaCliccata(Utente);
}

void FormConfigura::AggiornaControlli() {
    aggiornando_ = true;
    const StatoProgramma& s = Stato();
    const ProfiloUtente& p = s.Profilo;
    label4_->setText(s.NomeUtente);
    checkSalvaUtente_->setChecked(p.TracciaAttivita);
    optionCarte_[s.Carte == EdizioneCarte::Attuale ? 1 : 0]->setChecked(true);
    check1_->setChecked(p.ParlatoAttivo);
    checkSuoni_->setChecked(p.SuoniAttivi);
    hscroll1_->setValue(p.VelocitaVoce);
    hscroll2_->setValue(p.TonoVoce);
    label1_->setText(Configurazione::DidascaliaVelocita(p.VelocitaVoce));
    label2_->setText(Configurazione::DidascaliaTono(p.TonoVoce));
    hscroll3_->setValue(std::clamp<int>(p.TempoScansione, 4, 60));
    check3_->setChecked(p.PuntatoreSistema);
    checkLeggi_->setChecked(s.Opzioni.leggiEvidenziato);
    hscrollAccettazione_->setValue(s.Opzioni.accettazioneDecimi);
    labelAccettazione_->setText(
        Configurazione::DidascaliaAccettazione(s.Opzioni.accettazioneDecimi));
    hscrollGiri_->setValue(s.Opzioni.giriPrimaDellaPausa);
    labelGiri_->setText(Configurazione::DidascaliaGiri(s.Opzioni.giriPrimaDellaPausa));
    checkSpessa_->setChecked(s.Opzioni.evidenziazioneSpessa);
    aggiornando_ = false;
    // The input mode as its option shows it; a mode no option has (a profile edited by hand)
    // shows no option chosen.
    gruppoModalita_->setExclusive(false);
    for (QRadioButton* o : option4_)
        o->setChecked(false);
    gruppoModalita_->setExclusive(true);
    if (QRadioButton* o = Option4(p.ModalitaAccesso)) {
        o->setChecked(true);
        ModalitaCliccata(p.ModalitaAccesso);
    } else {
        hscroll3_->hide();
        label7_->hide();
        checkRiparti_->setEnabled(false);
    }
    ImpostaVoce();
    if (assistente_)
        assistente_->ImpostaModoVoce(p.ModoVoce);
    ImpostaColori();
}

QRadioButton* FormConfigura::Option4(int modalita) const {
    switch (modalita) {
    case ModalitaMouse:
        return option4_[0];
    case ModalitaScansioneManuale:
        return option4_[1];
    case ModalitaScansioneAutomatica:
        return option4_[2];
    default:
        return nullptr;
    }
}

void FormConfigura::ImpostaColori() {
    const ProfiloUtente& p = Stato().Profilo;
    const QColor sfondo = Colore(p.ColoreSfondo);
    const QColor testo = Colore(p.ColoreTesto);
    for (QRadioButton* o : std::as_const(option2_))
        Colora(o, sfondo, testo);
    for (int i = 0; i < casellaColore_.size(); ++i) {
        Colora(casellaColore_[i], Colore(p.SchemaPolitico[size_t(i)]), testo);
        casellaColore_[i]->setToolTip(Tavolozza::Esadecimale(p.SchemaPolitico[size_t(i)]));
    }
    Colora(framePol_, sfondo, testo);
    Colora(label5_, sfondo, testo);

    QFont f(p.NomeFont);
    f.setPointSize(std::max<int>(1, p.DimensioneFont));
    label8_->setFont(f);
    label8_->setText(Configurazione::DidascaliaFont(p.NomeFont, p.DimensioneFont));
    Colora(label8_, sfondo, testo);

    const QColor sfondoFis = Colore(p.SchemaFisico[11]);
    const QColor testoFis = Colore(p.SchemaFisico[1]);
    for (int i = 0; i < casellaColoreFis_.size(); ++i) {
        Colora(casellaColoreFis_[i], Colore(p.SchemaFisico[size_t(i)]), testoFis);
        casellaColoreFis_[i]->setToolTip(Tavolozza::Esadecimale(p.SchemaFisico[size_t(i)]));
    }
    for (QRadioButton* o : std::as_const(optionFis_))
        Colora(o, sfondoFis, testoFis);
    Colora(frameFis_, sfondoFis, testoFis);

    {
        const QSignalBlocker b(checkRiparti_);
        checkRiparti_->setChecked(p.RipartiDopoSelezione);
    }
    checkRiparti_->setEnabled(p.ModalitaAccesso > 1);
    {
        const QSignalBlocker b(check3_);
        check3_->setChecked(p.PuntatoreSistema);
    }
}

void FormConfigura::SchedaCliccata(int scheda) {
    MostraPersonaggio(false);
    switch (scheda) {
    case Politiche:
        layoutPol_->insertWidget(0, frameColori_, 1);
        frameColori_->show();
        option3_[3]->hide();
        if (option3_[3]->isChecked())
            option3_[4]->setChecked(true);
        ImpostaColori();
        break;
    case Fisiche:
        layoutFis_->insertWidget(0, frameColori_, 1);
        frameColori_->show();
        option3_[3]->show();
        break;
    case Audio:
        MostraPersonaggio(true);
        break;
    default:
        break;
    }
}

void FormConfigura::Esci() {
    if (auto errore = SalvaProfilo(Stato()))
        messaggi().Errore(this, *errore);
    MostraPersonaggio(false);
    if (Navigazione::Mostra(Navigazione::MenuAree))
        close();
}

void FormConfigura::closeEvent(QCloseEvent* e) {
    if (assistente_) {
        assistente_->StopAll();
        assistente_->Hide();
    }
    FinestraProgramma::closeEvent(e);
}
