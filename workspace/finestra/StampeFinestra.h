#pragma once

class FinestraAttivita;

// The two entries of the "&Stampa" menu of every activity window. The frame owns this interface
// and knows nothing of how printing is done: the printing windows implement it and register
// their implementation at start-up (RegistraStampeAttivita). With none registered the entries
// are there and do nothing.
class StampeFinestra {
public:
    virtual ~StampeFinestra() = default;

    // "stampa mappa bianco e nero": the black-and-white sheet of the window's area, modally; when
    // it closes, the window runs its activation again (a new game for quizzes and puzzles).
    virtual void StampaMappaBiancoNero(FinestraAttivita& finestra) = 0;
    // "stampa pagina esercizio": the window as it looks on the screen, on the default printer,
    // without a dialog. True when printed.
    virtual bool StampaPaginaEsercizio(FinestraAttivita& finestra) = 0;
};

// The implementation registered, nullptr when none is.
StampeFinestra* stampeFinestra();
// Registers the implementation (not owned; it lives as long as the program). nullptr takes it
// away.
void ImpostaStampeFinestra(StampeFinestra* stampe);
