#!/usr/bin/env python3
"""Self-test of scripts/controlla-strati.py on small trees built for each case."""

import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import unittest

QUI = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(QUI, "..", "..", "scripts", "controlla-strati.py")
_spec = importlib.util.spec_from_file_location("controlla_strati", SCRIPT)
strati = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(strati)

# A tree that keeps the layers: every include and link runs downward or stays in its folder.
SANO = {
    "CMakeLists.txt": "orbisto_add_layer(orbisto_core Qt6::Core)\n"
    "orbisto_add_layer(orbisto_gui orbisto_core Qt6::Gui)\n"
    "orbisto_add_layer(orbisto_workspace orbisto_gui Qt6::Widgets)\n",
    "core/CMakeLists.txt": "target_sources(orbisto_core PRIVATE stato/Stato.cpp)\n",
    "core/stato/Stato.h": "#pragma once\n#include <QString>\n",
    "core/stato/Stato.cpp": '#include "core/stato/Stato.h"\n',
    "gui/mappa/Vista.h": '#pragma once\n#include "core/stato/Stato.h"\n',
    "workspace/base/Finestra.cpp": '#include "gui/mappa/Vista.h"\n#include "core/stato/Stato.h"\n',
    "shell/main.cpp": '#include "workspace/base/Finestra.h"\n',
    "tests/x/test_x.cpp": '#include "shell/Avvio.h"\n#include "installer/Passi.h"\n'
    '#include "test_x.moc"\n',
    "tools/rendermappa/main.cpp": '#include "gui/mappa/Vista.h"\n',
    # The generator is Python and not the program's: whatever it holds is not read.
    "tools/geogen/modello.cpp": '#include "shell/Avvio.h"\n',
}


def albero(file):
    cartella = tempfile.TemporaryDirectory()
    for percorso, testo in file.items():
        completo = os.path.join(cartella.name, percorso)
        os.makedirs(os.path.dirname(completo), exist_ok=True)
        with open(completo, "w", encoding="utf-8") as f:
            f.write(testo)
    return cartella


def esegui(radice):
    uscita = io.StringIO()
    with contextlib.redirect_stdout(uscita), contextlib.redirect_stderr(io.StringIO()):
        codice = strati.main(["--radice", radice])
    return codice, uscita.getvalue()


class TestControllaStrati(unittest.TestCase):
    def test_albero_sano(self):
        with albero(SANO) as radice:
            codice, uscita = esegui(radice)
        self.assertEqual(uscita, "")
        self.assertEqual(codice, 0)

    def test_violazioni(self):
        # Each case adds one file (or replaces one) to the sound tree; the script must fail and
        # name the file and line.
        casi = [
            ("verso l'alto", "core/stato/Stato.cpp",
             '#include "core/stato/Stato.h"\n\n#include "workspace/base/Finestra.h"\n',
             "core/stato/Stato.cpp:3:"),
            ("di lato tra cartelle dello stesso livello", "activities/a/Quiz.cpp",
             '#include "printing/Stampe.h"\n', "activities/a/Quiz.cpp:1:"),
            ("di lato tra gui e media", "media/Voce.cpp",
             '#include <QString>\n#include "gui/mappa/Vista.h"\n', "media/Voce.cpp:2:"),
            ("il programma non usa i test", "workspace/base/Prova.h",
             '#include "tests/comune/Finta.h"\n', "workspace/base/Prova.h:1:"),
            ("l'installatore non usa l'atlante", "installer/Passi.cpp",
             '#include "core/stato/Stato.h"\n', "installer/Passi.cpp:1:"),
            ("gli strumenti usano solo core e gui", "tools/rendermappa/main.cpp",
             '#include "workspace/base/Finestra.h"\n', "tools/rendermappa/main.cpp:1:"),
            ("sorgenti nella libreria sbagliata", "gui/CMakeLists.txt",
             "target_sources(orbisto_core PRIVATE mappa/Vista.cpp)\n", "gui/CMakeLists.txt:1:"),
            ("collegamento verso l'alto", "CMakeLists.txt",
             SANO["CMakeLists.txt"] + "target_link_libraries(orbisto_gui PUBLIC orbisto_workspace)\n",
             "CMakeLists.txt:4:"),
            ("livello che si collega a uno pari", "CMakeLists.txt",
             "orbisto_add_layer(orbisto_media orbisto_gui Qt6::Multimedia)\n", "CMakeLists.txt:1:"),
        ]
        for nome, percorso, testo, dove in casi:
            with self.subTest(nome):
                file = dict(SANO)
                file[percorso] = testo
                with albero(file) as radice:
                    codice, uscita = esegui(radice)
                self.assertEqual(codice, 1)
                righe = uscita.splitlines()
                self.assertEqual(len(righe), 1, uscita)
                self.assertTrue(righe[0].startswith(dove), uscita)


if __name__ == "__main__":
    unittest.main(verbosity=1)
