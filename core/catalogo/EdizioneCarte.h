#pragma once

#include <QByteArray>
#include <QString>

// Which political maps a pupil sees: the world of 2005, as the program's own tables have it
// (the default), or today's borders (data/mappe/attuali/, the tables of TabelleAttuali.h). The
// physical maps are the same in both. A per-user option ("Carte politiche"), kept in the
// options file beside the profile, section [Carte], so the 33-line profile stays as it is.
enum class EdizioneCarte { Del2005, Attuale };

// The edition of the current user (the run state's option, loaded and saved with the profile).
// The catalog loaders and the map keys follow it unless told otherwise.
EdizioneCarte EdizioneUtente();

// The option's two values as the configuration window shows them: "come nel 2005", "attuali".
QString NomeEdizione(EdizioneCarte e);
// The line under a printed sheet: "Confini: 2005", "Confini: giugno 2023".
QString DidascaliaConfini(EdizioneCarte e);
// The area column of an exercise-log row: the area itself for the 2005 maps,
// "Africa (confini attuali)" for the current ones, so a teacher reading the log (or a results
// file) knows which map the pupil worked on.
QString AreaNelRegistro(const QString& area, EdizioneCarte e);
// The folder of the current edition's political maps, under the maps' folder.
inline const QString CartellaMappeAttuali = QStringLiteral("attuali");

// The [Carte] section of the options file: empty for the default edition, so the file of a user
// who never chose the current maps stays byte for byte as it was.
QByteArray ScriviEdizioneCarte(EdizioneCarte e);
// Reads the edition from an options file: "attuali" (in any case) is the current edition;
// a missing file, no [Carte] section or any other value give the 2005 edition.
EdizioneCarte LeggiEdizioneCarte(const QString& percorso);
