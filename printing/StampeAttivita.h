#pragma once

// Registers the printing windows as the "&Stampa" menu of every activity window (the frame's
// StampeFinestra): "stampa mappa bianco e nero" opens the black-and-white sheet of the area,
// modally, and runs the window's activation again when it closes; "stampa pagina esercizio"
// prints the window as it is on the screen on the default printer, without a dialog, and says
// "Impossibile stampare il form." when it cannot. Called once at start-up.
void RegistraStampeAttivita();
