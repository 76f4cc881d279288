#include "configuration/FormConfigura.h"

#include "configuration/ControlliConfigura.h"
#include "core/catalogo/EdizioneCarte.h"
#include "core/stato/StatoProgramma.h"
#include "workspace/base/Messaggi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

// The "Utente" tab: the current user, another one, a new one; the user's activity log and
// political maps.

using namespace ControlliConfigura;

QWidget* FormConfigura::CreaUtente() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("FrameUtente"));
    auto* l = new QVBoxLayout(p);
    auto* riga = new QHBoxLayout;
    riga->addWidget(Etichetta(QStringLiteral("Utente attuale:"), p));
    label4_ = Etichetta(QString(), p, QStringLiteral("Label4"));
    label4_->setAccessibleName(QStringLiteral("Utente attuale"));
    QFont g = label4_->font();
    g.setBold(true);
    label4_->setFont(g);
    riga->addWidget(label4_, 1);
    l->addLayout(riga);
    auto* gruppo = new QButtonGroup(this);
    const QString testi[3] = {QStringLiteral("Utente &predefinito"),
                              QStringLiteral("&Modifica utente"), QStringLiteral("&Nuovo utente")};
    for (int i = 0; i < 3; ++i) {
        option1_[i] = new QRadioButton(testi[i], p);
        option1_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option1_[i]->setAccessibleName(QString(testi[i]).remove(u'&'));
        gruppo->addButton(option1_[i], i);
        l->addWidget(option1_[i]);
        connect(option1_[i], &QRadioButton::clicked, this, [this, i] { OpzioneUtenteCliccata(i); });
    }
    list1_ = new QListWidget(p);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setAccessibleName(QStringLiteral("Elenco degli utenti"));
    connect(list1_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* it) { UtenteScelto(it->text()); });
    connect(list1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { UtenteScelto(it->text()); });
    l->addWidget(list1_);
    text1_ = new QLineEdit(p);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(QStringLiteral("Nome del nuovo utente"));
    connect(text1_, &QLineEdit::textChanged, this, &FormConfigura::NomeNuovoCambiato);
    l->addWidget(text1_);
    avvisoNome_ = Etichetta(QString(), p, QStringLiteral("AvvisoNome"));
    avvisoNome_->setAccessibleName(QStringLiteral("Avviso sul nome"));
    QPalette pa = avvisoNome_->palette();
    pa.setColor(QPalette::WindowText, QColor(0xB0, 0, 0));
    avvisoNome_->setPalette(pa);
    l->addWidget(avvisoNome_);
    checkSalvaUtente_ = new QCheckBox(QStringLiteral("&Tieni traccia dell'attività eseguita"), p);
    checkSalvaUtente_->setObjectName(QStringLiteral("CheckSalvaUtente"));
    checkSalvaUtente_->setAccessibleName(QStringLiteral("Tieni traccia dell'attività eseguita"));
    connect(checkSalvaUtente_, &QCheckBox::toggled, this, [this](bool si) {
        if (!aggiornando_)
            Stato().Profilo.TracciaAttivita = si;
    });
    l->addWidget(checkSalvaUtente_);
    CreaCarte(p, l);
    l->addStretch(1);
    list1_->hide();
    text1_->hide();
    return p;
}

// "Carte politiche": the maps of 2005 or today's borders, for every political window.
void FormConfigura::CreaCarte(QWidget* p, QVBoxLayout* l) {
    l->addSpacing(l->spacing() * 3);
    l->addWidget(Etichetta(QStringLiteral("Carte politiche:"), p, QStringLiteral("LabelCarte")));
    auto* gruppo = new QButtonGroup(this);
    const EdizioneCarte edizioni[2] = {EdizioneCarte::Del2005, EdizioneCarte::Attuale};
    const QString testi[2] = {QStringLiteral("come nel &2005"), QStringLiteral("&attuali")};
    for (int i = 0; i < 2; ++i) {
        optionCarte_[i] = new QRadioButton(testi[i], p);
        optionCarte_[i]->setObjectName(QStringLiteral("OptionCarte_%1").arg(i));
        optionCarte_[i]->setAccessibleName(QStringLiteral("Carte politiche ") +
                                           NomeEdizione(edizioni[i]));
        gruppo->addButton(optionCarte_[i], i);
        l->addWidget(optionCarte_[i]);
        // Whatever checks it (mouse, keys, an assistive tool), the option follows.
        connect(optionCarte_[i], &QRadioButton::toggled, this, [this, e = edizioni[i]](bool si) {
            if (si && !aggiornando_)
                Stato().Carte = e;
        });
    }
}

void FormConfigura::OpzioneUtenteCliccata(int i) {
    StatoProgramma& s = Stato();
    if (auto errore = SalvaProfilo(s))
        messaggi().Errore(this, *errore);
    avvisoNome_->clear();
    switch (i) {
    case 0:
        ImpostaUtente(s, NomeUtentePredefinito);
        label4_->setText(s.NomeUtente);
        list1_->hide();
        text1_->hide();
        break;
    case 1: {
        list1_->clear();
        list1_->addItems(ElencoUtentiConfigurazione(s.CartellaImpostazioni));
        list1_->show();
        text1_->hide();
        break;
    }
    case 2:
        text1_->clear();
        list1_->hide();
        text1_->show();
        text1_->setSelection(0, 12);
        text1_->setFocus();
        break;
    default:
        break;
    }
}

void FormConfigura::UtenteScelto(const QString& nome) {
    StatoProgramma& s = Stato();
    if (nome.isEmpty())
        return;
    if (auto errore = SalvaProfilo(s))
        messaggi().Errore(this, *errore);
    ImpostaUtente(s, nome);
    CaricaProfilo(s);
    // The new user's settings show in every control.
    AggiornaControlli();
}

void FormConfigura::NomeNuovoCambiato(const QString& testo) {
    StatoProgramma& s = Stato();
    if (!testo.isEmpty()) {
        if (auto errore = VerificaNomeUtente(testo)) {
            // Refused: the user stays the one before, so nothing is written under a bad name.
            avvisoNome_->setText(*errore);
            return;
        }
    }
    avvisoNome_->clear();
    ImpostaUtente(s, testo);
    label4_->setText(s.NomeUtente);
}
