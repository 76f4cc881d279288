#pragma once

#include "core/stato/StatoProgramma.h"
#include "media/AnnuncioScansione.h"
#include "media/VoceFinta.h"
#include "workspace/base/Navigazione.h"
#include "workspace/finestra/FinestraAttivita.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <utility>

// A window standing in for one the test does not exercise (the area or activity menu, the region
// chooser): it only counts its activations.
class FinestraSegnaposto : public FinestraProgramma {
public:
    using FinestraProgramma::FinestraProgramma;
    void Attivazione() override { ++attivazioni; }
    int attivazioni = 0;
};

// What every window test sets up, in one place:
//   initTestCase  Installa(): every reading character and scanning announcement speaks into a
//                 VoceFinta (each kept in voci), and the activity windows' deliberate pauses are
//                 recorded in pause instead of waited; durantePausa, when set, runs once inside
//                 the next pause (what a pupil does meanwhile).
//   init          Prepara(): a fresh run state whose settings folder is a temporary folder of
//                 the test, with the default profile; voci, pause and durantePausa emptied.
//   cleanup       Chiudi(): every window of the program closed and deleted.
class AmbienteFinestre {
public:
    void Installa() {
        ImpostaFabbricaVoce([this] {
            auto* v = new VoceFinta;
            voci << v;
            return v;
        });
        FinestraAttivita::ImpostaPausa([this](double secondi) {
            pause << secondi;
            if (auto f = std::exchange(durantePausa, {}))
                f();
        });
    }

    void Prepara() {
        InizializzaStato(Stato(), Cartella());
        voci.clear();
        pause.clear();
        durantePausa = {};
    }

    void Chiudi() {
        QList<QPointer<QWidget>> finestre;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FinestraProgramma*>(w))
                finestre << w;
        for (const QPointer<QWidget>& w : std::as_const(finestre))
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The settings folder, with its trailing '/', and a file in it.
    QString Cartella() const { return impostazioni_.path() + u'/'; }
    QString File(const QString& nome) const { return impostazioni_.filePath(nome); }

    QList<QPointer<VoceFinta>> voci;
    QList<double> pause;
    std::function<void()> durantePausa;

private:
    QTemporaryDir impostazioni_;
};
