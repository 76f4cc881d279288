#pragma once

// Registers every window of the program with the navigation, by name: the menus, the about box
// and the activity windows built so far; and the printing windows as the activity windows'
// "&Stampa" menu. Called once at start-up, before the start screen.
void RegistraFinestre();
