#include "printing/StampeAttivita.h"

#include "printing/FormMappaBiancoNero.h"
#include "printing/Modale.h"
#include "workspace/base/Messaggi.h"
#include "workspace/finestra/FinestraAttivita.h"
#include "workspace/finestra/StampeFinestra.h"
#include "workspace/stampa/MotoreStampa.h"

#include <QPixmap>
#include <QPointer>

namespace {

class StampeAttivita final : public StampeFinestra {
public:
    void StampaMappaBiancoNero(FinestraAttivita& finestra) override {
        QPointer<FinestraAttivita> attivita(&finestra);
        {
            FormMappaBiancoNero foglio(&finestra);
            foglio.Attivazione();
            EseguiModale(foglio);
        }
        if (attivita && attivita->isVisible()) {
            attivita->activateWindow();
            attivita->Attivazione();
        }
    }

    bool StampaPaginaEsercizio(FinestraAttivita& finestra) override {
        // The window's inside as it is on the screen, captured in memory.
        const QImage immagine = finestra.grab().toImage();
        const double dpi = finestra.logicalDpiX() > 0 ? finestra.logicalDpiX() : 96.0;
        if (MotoreStampa::Istanza().StampaPagina(immagine, dpi, finestra.windowTitle()))
            return true;
        messaggi().Informazione(&finestra, QStringLiteral("Impossibile stampare il form."));
        return false;
    }
};

} // namespace

void RegistraStampeAttivita() {
    static StampeAttivita stampe;
    ImpostaStampeFinestra(&stampe);
}
