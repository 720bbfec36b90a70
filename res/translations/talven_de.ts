<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Talven</name>
    <message>
        <source>About TALVEN</source>
        <translation>Über TALVEN</translation>
    </message>
    <message>
        <source>&lt;b&gt;TALVEN - ACAD Script Utility&lt;/b&gt;&lt;br&gt;Version %1</source>
        <translation>&lt;b&gt;TALVEN - ACAD Script Utility&lt;/b&gt;&lt;br&gt;Version %1</translation>
    </message>
    <message>
        <source>Writes AutoCAD script files for batch work on drawings.
Scripts are run from within AutoCAD.</source>
        <translation>Schreibt AutoCAD-Skriptdateien für die Stapelarbeit an Zeichnungen.
Die Skripte werden in AutoCAD ausgeführt.</translation>
    </message>
    <message>
        <source>Copyright (c) 2026 The TALVEN developers.
Released under the MIT licence.</source>
        <translation>Copyright (c) 2026 Die TALVEN-Entwickler.
Veröffentlicht unter der MIT-Lizenz.</translation>
    </message>
    <message>
        <source>Built with Qt %1, under the GNU LGPL version 3.</source>
        <translation>Erstellt mit Qt %1, unter der GNU LGPL Version 3.</translation>
    </message>
    <message>
        <source>
Its licence texts, and those of the libraries in it, are in the licenses folder.</source>
        <translation>
Seine Lizenztexte und die der enthaltenen Bibliotheken liegen im Ordner licenses.</translation>
    </message>
    <message>
        <source>SA&amp;VEAS R14 DWGs</source>
        <translation>Als R1&amp;4-DWGs speichern</translation>
    </message>
    <message>
        <source>Save drawings to Rel 14 format</source>
        <translation>Zeichnungen im Format Rel 14 speichern</translation>
    </message>
    <message>
        <source>Saveas release 14</source>
        <translation>Als Release 14 speichern</translation>
    </message>
    <message>
        <source>&amp;SAVEAS R13 DWGs</source>
        <translation>Als R1&amp;3-DWGs speichern</translation>
    </message>
    <message>
        <source>Save Drawing File (.DWG) to Release 13 Drawing Format</source>
        <translation>Zeichnungsdatei (.DWG) im Zeichnungsformat von Release 13 speichern</translation>
    </message>
    <message>
        <source>Drawing File (.DWG) to Rel 13 and rename files, replacing spaces with underbars</source>
        <translation>Zeichnungsdatei (.DWG) nach Rel 13, Dateien umbenennen, Leerzeichen durch Unterstriche ersetzen</translation>
    </message>
    <message>
        <source>S&amp;AVEAS R12 DWGs</source>
        <translation>Als R1&amp;2-DWGs speichern</translation>
    </message>
    <message>
        <source>Save Drawing File (.DWG) to Release 12 format</source>
        <translation>Zeichnungsdatei (.DWG) im Format von Release 12 speichern</translation>
    </message>
    <message>
        <source>DWG File to Rel 12 and rename files replacing spaces with underbars</source>
        <translation>DWG-Datei nach Rel 12, Dateien umbenennen, Leerzeichen durch Unterstriche ersetzen</translation>
    </message>
    <message>
        <source>A&amp;2000 SAVEAS</source>
        <translation>&amp;A2000 SPEICHERN UNTER</translation>
    </message>
    <message>
        <source>Use with A2000 to Saveas A2000, R14 or R13</source>
        <translation>Mit A2000 als A2000, R14 oder R13 speichern</translation>
    </message>
    <message>
        <source>A2000 Saveas</source>
        <translation>A2000 Speichern unter</translation>
    </message>
    <message>
        <source>Save as a &amp;newer release</source>
        <translation>In &amp;neuerer Version speichern</translation>
    </message>
    <message>
        <source>Save drawings in the format of AutoCAD 2000 to 2018</source>
        <translation>Zeichnungen im Format von AutoCAD 2000 bis 2018 speichern</translation>
    </message>
    <message>
        <source>Save as a newer release</source>
        <translation>In neuerer Version speichern</translation>
    </message>
    <message>
        <source>&amp;Copy/Paste</source>
        <translation>&amp;Kopieren/Einfügen</translation>
    </message>
    <message>
        <source>Copy entities from one dwg and paste to another drawing</source>
        <translation>Objekte aus einer DWG kopieren und in eine andere Zeichnung einfügen</translation>
    </message>
    <message>
        <source>Copy to Cipboard and Paste to DWG</source>
        <translation>In die Zwischenablage kopieren und in DWG einfügen</translation>
    </message>
    <message>
        <source>S&amp;pecial Two-Line Script</source>
        <translation>S&amp;pezielles Zweizeilen-Skript</translation>
    </message>
    <message>
        <source>Create script file with two lines for each DWG</source>
        <translation>Skriptdatei mit zwei Zeilen je DWG erstellen</translation>
    </message>
    <message>
        <source>Two Line Script</source>
        <translation>Zweizeilen-Skript</translation>
    </message>
    <message>
        <source>&amp;Purge Drawings</source>
        <translation>Zeichnungen &amp;bereinigen</translation>
    </message>
    <message>
        <source>Purge files manually or automatically. See Help.</source>
        <translation>Dateien von Hand oder automatisch bereinigen. Siehe Hilfe.</translation>
    </message>
    <message>
        <source>Load drawings and choose automatic or manual purge</source>
        <translation>Zeichnungen laden und automatische oder manuelle Bereinigung wählen</translation>
    </message>
    <message>
        <source>&amp;About TALVEN</source>
        <translation>&amp;Über TALVEN</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>Revise paths and file names</source>
        <translation>Pfade und Dateinamen überarbeiten</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>Einstellen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Read the User Guide</source>
        <translation>Das Benutzerhandbuch lesen</translation>
    </message>
    <message>
        <source>Users Guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Create &amp;New Folder</source>
        <translation>&amp;Neuen Ordner anlegen</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Neuen Ordner anlegen</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>Show or hide the toolbar</source>
        <translation>Die Werkzeugleiste zeigen oder ausblenden</translation>
    </message>
    <message>
        <source>Toggle ToolBar</source>
        <translation>Werkzeugleiste ein/aus</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar</source>
        <translation>Die Statusleiste zeigen oder ausblenden</translation>
    </message>
    <message>
        <source>Toggle StatusBar</source>
        <translation>Statusleiste ein/aus</translation>
    </message>
    <message>
        <source>S&amp;cript</source>
        <translation>S&amp;kript</translation>
    </message>
    <message>
        <source>View Script Files</source>
        <translation>Skriptdateien ansehen</translation>
    </message>
    <message>
        <source>View Script</source>
        <translation>Skript ansehen</translation>
    </message>
    <message>
        <source>&amp;Runs...</source>
        <translation>&amp;Läufe...</translation>
    </message>
    <message>
        <source>The runs of scripts drawing by drawing, and their logs</source>
        <translation>Die Läufe von Skripten Zeichnung für Zeichnung und ihre Protokolle</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents</source>
        <translation>Das Programm beenden; fragt, ob Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Script File</source>
        <translation>&amp;Skriptdatei</translation>
    </message>
    <message>
        <source>S&amp;ystem</source>
        <translation>S&amp;ystem</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Ready - Press F1 for help</source>
        <translation>Bereit - F1 drücken für Hilfe</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>GROSS</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>ROLLEN</translation>
    </message>
    <message>
        <source>No program to show the user guide was found. The guide is %1.</source>
        <translation>Es wurde kein Programm gefunden, das das Benutzerhandbuch anzeigt. Das Handbuch ist %1.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Quit the Program?</source>
        <translation>Das Programm beenden?</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Enter no more than %1 characters.</source>
        <translation>Geben Sie nicht mehr als %1 Zeichen ein.</translation>
    </message>
    <message>
        <source>... and %1 more, under Show Details...</source>
        <translation>... und %1 weitere, unter Details einblenden...</translation>
    </message>
    <message>
        <source>Another run of TALVEN holds %1.
Waiting for it to finish; Cancel gives up what was to be saved.</source>
        <translation>Ein anderer Lauf von TALVEN hält %1.
Es wird gewartet, bis er endet; Abbrechen gibt auf, was gespeichert werden sollte.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist schon vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Confirm Save As</source>
        <translation>Speichern unter bestätigen</translation>
    </message>
    <message>
        <source>Location of scripts</source>
        <translation>Ordner der Skripte</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Find scripts folder.</source>
        <translation>Ordner der Skripte suchen.</translation>
    </message>
    <message>
        <source>Location of drawings being converted</source>
        <translation>Ordner der zu konvertierenden Zeichnungen</translation>
    </message>
    <message>
        <source>B&amp;rowse...</source>
        <translation>D&amp;urchsuchen...</translation>
    </message>
    <message>
        <source>Find drawing drawings to be converted folder.</source>
        <translation>Ordner der zu konvertierenden Zeichnungen suchen.</translation>
    </message>
    <message>
        <source>Location of converted R12 drawings</source>
        <translation>Ordner der konvertierten R12-Zeichnungen</translation>
    </message>
    <message>
        <source>Br&amp;owse...</source>
        <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
        <source>Find converted realease 12 drawings folder.</source>
        <translation>Ordner der konvertierten Release-12-Zeichnungen suchen.</translation>
    </message>
    <message>
        <source>Location of converted R13 drawings</source>
        <translation>Ordner der konvertierten R13-Zeichnungen</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>Dur&amp;chsuchen...</translation>
    </message>
    <message>
        <source>Find converted release 13 drawings folder </source>
        <translation>Ordner der konvertierten Release-13-Zeichnungen suchen </translation>
    </message>
    <message>
        <source>Location of converted R14 drawings</source>
        <translation>Ordner der konvertierten R14-Zeichnungen</translation>
    </message>
    <message>
        <source>Brow&amp;se...</source>
        <translation>Durch&amp;suchen...</translation>
    </message>
    <message>
        <source>Find converted release 14 drawing folder.</source>
        <translation>Ordner der konvertierten Release-14-Zeichnungen suchen.</translation>
    </message>
    <message>
        <source>Location of output purge drawings</source>
        <translation>Ordner der bereinigten Zeichnungen</translation>
    </message>
    <message>
        <source>Browse.&amp;..</source>
        <translation>Durchsuchen.&amp;..</translation>
    </message>
    <message>
        <source>Find converted drawing folder.</source>
        <translation>Ordner der konvertierten Zeichnungen suchen.</translation>
    </message>
    <message>
        <source>Location of converted DXF files</source>
        <translation>Ordner der konvertierten DXF-Dateien</translation>
    </message>
    <message>
        <source>Brows&amp;e...</source>
        <translation>Durchsuch&amp;en...</translation>
    </message>
    <message>
        <source>Find converted Dxf folder.</source>
        <translation>Ordner der konvertierten DXF-Dateien suchen.</translation>
    </message>
    <message>
        <source>Location of converted A2K drawings</source>
        <translation>Ordner der konvertierten A2K-Zeichnungen</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Find folder for converted A2000 drawings</source>
        <translation>Ordner für konvertierte A2000-Zeichnungen suchen</translation>
    </message>
    <message>
        <source>Location of drawings saved in a newer release</source>
        <translation>Ordner der in neuerer Version gespeicherten Zeichnungen</translation>
    </message>
    <message>
        <source>Find folder for the drawings in the newer format</source>
        <translation>Ordner für die Zeichnungen im neueren Format suchen</translation>
    </message>
    <message>
        <source>Talven - properties</source>
        <translation>Talven - Eigenschaften</translation>
    </message>
    <message>
        <source>Script Name</source>
        <translation>Skriptname</translation>
    </message>
    <message>
        <source>Enter Commands for Special 2-line Script</source>
        <translation>Befehle für das spezielle Zweizeilen-Skript eingeben</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>none yet: choose it in the Run dialog of the line editor</source>
        <translation>noch keiner: im Dialog Ausführen wählen</translation>
    </message>
    <message>
        <source>Console host</source>
        <translation>Konsolenhost</translation>
    </message>
    <message>
        <source>Accept All or Select Files?</source>
        <translation>Alle übernehmen oder Dateien wählen?</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>  Long Filenames? </source>
        <translation>  Lange Dateinamen? </translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Include s&amp;ubfolders</source>
        <translation>Unter&amp;ordner einbeziehen</translation>
    </message>
    <message>
        <source>Over Write File</source>
        <translation>Datei überschreiben</translation>
    </message>
    <message>
        <source>Select Copy/Paste Output File Type</source>
        <translation>Dateityp der Ausgabe von Kopieren/Einfügen wählen</translation>
    </message>
    <message>
        <source>Rel 14</source>
        <translation>Rel 14</translation>
    </message>
    <message>
        <source>Rel 13</source>
        <translation>Rel 13</translation>
    </message>
    <message>
        <source>Rel 12</source>
        <translation>Rel 12</translation>
    </message>
    <message>
        <source>DXF</source>
        <translation>DXF</translation>
    </message>
    <message>
        <source>A2000 Saveas selection</source>
        <translation>Auswahl für A2000 Speichern unter</translation>
    </message>
    <message>
        <source>A2K</source>
        <translation>A2K</translation>
    </message>
    <message>
        <source>Save in the format of</source>
        <translation>Speichern im Format von</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Extents</source>
        <translation>Grenzen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Select Type of Purge</source>
        <translation>Art der Bereinigung wählen</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Von Hand</translation>
    </message>
    <message>
        <source>Automatric Purge</source>
        <translation>Automatische Bereinigung</translation>
    </message>
    <message>
        <source>Blocks</source>
        <translation>Blöcke</translation>
    </message>
    <message>
        <source>Dimstyles</source>
        <translation>Bemaßungsstile</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>ltypes</source>
        <translation>Linientypen</translation>
    </message>
    <message>
        <source>Shapes</source>
        <translation>Formen</translation>
    </message>
    <message>
        <source>Styles</source>
        <translation>Textstile</translation>
    </message>
    <message>
        <source>Mlinestyles</source>
        <translation>Mehrfachlinienstile</translation>
    </message>
    <message>
        <source>Include Name of Entity =&gt;</source>
        <translation>Namen des Objekts einbeziehen =&gt;</translation>
    </message>
    <message>
        <source>Repeat purge</source>
        <translation>Bereinigung wiederholen</translation>
    </message>
    <message>
        <source>TALVEN.CFG not opened OnOne</source>
        <translation>TALVEN.CFG nicht geöffnet OnOne</translation>
    </message>
    <message>
        <source>Please specify a folder</source>
        <translation>Bitte geben Sie einen Ordner an</translation>
    </message>
    <message>
        <source>The folder %1 cannot be kept in TALVEN.CFG: its path is %2 characters long, and no more than %3 fit. Choose a folder with a shorter path.</source>
        <translation>Der Ordner %1 kann nicht in TALVEN.CFG gespeichert werden: Sein Pfad ist %2 Zeichen lang, und es passen nicht mehr als %3. Wählen Sie einen Ordner mit einem kürzeren Pfad.</translation>
    </message>
    <message>
        <source>Talven - create new folder</source>
        <translation>Talven - neuen Ordner anlegen</translation>
    </message>
    <message>
        <source>Enter a name for the new folder that you want to create.</source>
        <translation>Geben Sie einen Namen für den neuen Ordner ein, den Sie anlegen möchten.</translation>
    </message>
    <message>
        <source>Current Folder</source>
        <translation>Aktueller Ordner</translation>
    </message>
    <message>
        <source>New Folder Name</source>
        <translation>Name des neuen Ordners</translation>
    </message>
    <message>
        <source>Talven - find folder</source>
        <translation>Talven - Ordner suchen</translation>
    </message>
    <message>
        <source>Click Browse to find an existing folder or create a new one. Select or scroll the edit below to see the full path name.</source>
        <translation>Klicken Sie auf Durchsuchen, um einen vorhandenen Ordner zu suchen oder einen neuen anzulegen. Markieren oder rollen Sie das Feld unten, um den ganzen Pfad zu sehen.</translation>
    </message>
    <message>
        <source>Selected folder</source>
        <translation>Gewählter Ordner</translation>
    </message>
    <message>
        <source>Click New Folder to create a new folder</source>
        <translation>Klicken Sie auf Neuer Ordner, um einen neuen Ordner anzulegen</translation>
    </message>
    <message>
        <source>Browse for Folder</source>
        <translation>Ordner suchen</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>&amp;New Folder...</source>
        <translation>&amp;Neuer Ordner...</translation>
    </message>
    <message>
        <source>The folder %1 does not exist, or is no folder.</source>
        <translation>Der Ordner %1 ist nicht vorhanden oder kein Ordner.</translation>
    </message>
    <message>
        <source>Function Description</source>
        <translation>Beschreibung der Funktion</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Neuer Ordner</translation>
    </message>
    <message>
        <source>Long Filenames</source>
        <translation>Lange Dateinamen</translation>
    </message>
    <message>
        <source>Drawing selection</source>
        <translation>Auswahl der Zeichnungen</translation>
    </message>
    <message>
        <source>NOTE: Scripts generate in Vandrel must</source>
        <translation>HINWEIS: In Vandrel erzeugte Skripte müssen</translation>
    </message>
    <message>
        <source>be run from within AutoCAD</source>
        <translation>in AutoCAD ausgeführt werden</translation>
    </message>
    <message>
        <source>NOTE: Scripts generated in Vandrel must</source>
        <translation>HINWEIS: In Vandrel erzeugte Skripte müssen</translation>
    </message>
    <message>
        <source>Find folder for scripts</source>
        <translation>Ordner für Skripte suchen</translation>
    </message>
    <message>
        <source>Location of drawings to be converted</source>
        <translation>Ordner der zu konvertierenden Zeichnungen</translation>
    </message>
    <message>
        <source>Location of converted drawings</source>
        <translation>Ordner der konvertierten Zeichnungen</translation>
    </message>
    <message>
        <source>you to generate a script that will batch</source>
        <translation>ein Skript zu erzeugen, das AutoCAD-Zeichnungen</translation>
    </message>
    <message>
        <source>convert AutoCAD drawings from any</source>
        <translation>stapelweise aus jeder AutoCAD-Version</translation>
    </message>
    <message>
        <source>Talven - saveas release 14</source>
        <translation>Talven - als Release 14 speichern</translation>
    </message>
    <message>
        <source>Find folder for input drawings</source>
        <translation>Ordner der Eingabezeichnungen suchen</translation>
    </message>
    <message>
        <source>Find folder for converted R14 drawings</source>
        <translation>Ordner für konvertierte R14-Zeichnungen suchen</translation>
    </message>
    <message>
        <source>The saveas release 14 function allows</source>
        <translation>Die Funktion Als Release 14 speichern erlaubt,</translation>
    </message>
    <message>
        <source>AutoCAD release to release 14.</source>
        <translation>nach Release 14 konvertiert.</translation>
    </message>
    <message>
        <source>Talven - saveas release 13</source>
        <translation>Talven - als Release 13 speichern</translation>
    </message>
    <message>
        <source>Find folder for R14/R12 drawings</source>
        <translation>Ordner für R14/R12-Zeichnungen suchen</translation>
    </message>
    <message>
        <source>Find folder for R13 drawings</source>
        <translation>Ordner für R13-Zeichnungen suchen</translation>
    </message>
    <message>
        <source>The saveas release 13 function allows</source>
        <translation>Die Funktion Als Release 13 speichern erlaubt,</translation>
    </message>
    <message>
        <source>AutoCAD release to release 13.</source>
        <translation>nach Release 13 konvertiert.</translation>
    </message>
    <message>
        <source>Talven - Saveas Release 12</source>
        <translation>Talven - als Release 12 speichern</translation>
    </message>
    <message>
        <source>Find folder for R14/R13 drawings</source>
        <translation>Ordner für R14/R13-Zeichnungen suchen</translation>
    </message>
    <message>
        <source>Find Folder for converted R12 drawings</source>
        <translation>Ordner für konvertierte R12-Zeichnungen suchen</translation>
    </message>
    <message>
        <source>The saveas release 12 function allows</source>
        <translation>Die Funktion Als Release 12 speichern erlaubt,</translation>
    </message>
    <message>
        <source>AutoCAD release to release 12.</source>
        <translation>nach Release 12 konvertiert.</translation>
    </message>
    <message>
        <source>Talven - save as a newer release</source>
        <translation>Talven - in neuerer Version speichern</translation>
    </message>
    <message>
        <source>The newer release function allows you</source>
        <translation>Die Funktion Neuere Version erlaubt,</translation>
    </message>
    <message>
        <source>to generate a script that will batch</source>
        <translation>ein Skript zu erzeugen, das AutoCAD-Zeichnungen</translation>
    </message>
    <message>
        <source>convert AutoCAD drawings to the format</source>
        <translation>stapelweise in das Format</translation>
    </message>
    <message>
        <source>of AutoCAD 2000 to 2018.</source>
        <translation>von AutoCAD 2000 bis 2018 konvertiert.</translation>
    </message>
    <message>
        <source>Talven - A2000 saveas A2K, R14 or R13</source>
        <translation>Talven - A2000 speichern unter A2K, R14 oder R13</translation>
    </message>
    <message>
        <source>Location of converted Rel14 drawings</source>
        <translation>Ordner der konvertierten Rel14-Zeichnungen</translation>
    </message>
    <message>
        <source>Find folder for converted release 14 drawings</source>
        <translation>Ordner für konvertierte Release-14-Zeichnungen suchen</translation>
    </message>
    <message>
        <source>Location of converted Rel13 drawings</source>
        <translation>Ordner der konvertierten Rel13-Zeichnungen</translation>
    </message>
    <message>
        <source>Find folder for converted release 13 drawings</source>
        <translation>Ordner für konvertierte Release-13-Zeichnungen suchen</translation>
    </message>
    <message>
        <source>Talven - copy/paste</source>
        <translation>Talven - kopieren/einfügen</translation>
    </message>
    <message>
        <source>Location of script</source>
        <translation>Ordner des Skripts</translation>
    </message>
    <message>
        <source>Find folder for script</source>
        <translation>Ordner für das Skript suchen</translation>
    </message>
    <message>
        <source>Location of drawings before conversion</source>
        <translation>Ordner der Zeichnungen vor der Konvertierung</translation>
    </message>
    <message>
        <source>Find folder for drawing to be converted</source>
        <translation>Ordner der zu konvertierenden Zeichnungen suchen</translation>
    </message>
    <message>
        <source>Location of converted Rel12 files</source>
        <translation>Ordner der konvertierten Rel12-Dateien</translation>
    </message>
    <message>
        <source>Find folder for converted release 12 drawings</source>
        <translation>Ordner für konvertierte Release-12-Zeichnungen suchen</translation>
    </message>
    <message>
        <source>Location of converted Rel13 files</source>
        <translation>Ordner der konvertierten Rel13-Dateien</translation>
    </message>
    <message>
        <source>Location of converted Rel14 files</source>
        <translation>Ordner der konvertierten Rel14-Dateien</translation>
    </message>
    <message>
        <source>Find folder for converted DXF files</source>
        <translation>Ordner für konvertierte DXF-Dateien suchen</translation>
    </message>
    <message>
        <source>Long filenames</source>
        <translation>Lange Dateinamen</translation>
    </message>
    <message>
        <source>Ouput file format</source>
        <translation>Format der Ausgabedatei</translation>
    </message>
    <message>
        <source>The copy-paste function generates a </source>
        <translation>Die Funktion Kopieren/Einfügen erzeugt ein </translation>
    </message>
    <message>
        <source>script that will batch paste AutoCAD</source>
        <translation>Skript, das AutoCAD-Zeichnungen stapelweise</translation>
    </message>
    <message>
        <source>drawings to the clipboard and save</source>
        <translation>über die Zwischenablage einfügt und sie</translation>
    </message>
    <message>
        <source>them to a variety of formats.</source>
        <translation>in verschiedenen Formaten speichert.</translation>
    </message>
    <message>
        <source>Talven - special two line script</source>
        <translation>Talven - spezielles Zweizeilen-Skript</translation>
    </message>
    <message>
        <source>Location of drawings</source>
        <translation>Ordner der Zeichnungen</translation>
    </message>
    <message>
        <source>Find folder for drawings</source>
        <translation>Ordner für Zeichnungen suchen</translation>
    </message>
    <message>
        <source>Commands for 2-line Script</source>
        <translation>Befehle für das Zweizeilen-Skript</translation>
    </message>
    <message>
        <source>The two-line function allows you to</source>
        <translation>Die Zweizeilen-Funktion erlaubt,</translation>
    </message>
    <message>
        <source>generate a script to batch process </source>
        <translation>ein Skript zu erzeugen, das </translation>
    </message>
    <message>
        <source>AutoCAD drawings using your</source>
        <translation>AutoCAD-Zeichnungen stapelweise mit</translation>
    </message>
    <message>
        <source>your custom commands.</source>
        <translation>Ihren eigenen Befehlen bearbeitet.</translation>
    </message>
    <message>
        <source>Talven - purge</source>
        <translation>Talven - bereinigen</translation>
    </message>
    <message>
        <source>Find scripts folder</source>
        <translation>Ordner der Skripte suchen</translation>
    </message>
    <message>
        <source>Location of drawings before purge</source>
        <translation>Ordner der Zeichnungen vor der Bereinigung</translation>
    </message>
    <message>
        <source>Find input drawing folder</source>
        <translation>Ordner der Eingabezeichnungen suchen</translation>
    </message>
    <message>
        <source>Location of drawings after purge</source>
        <translation>Ordner der Zeichnungen nach der Bereinigung</translation>
    </message>
    <message>
        <source>Find output drawing folder</source>
        <translation>Ordner der Ausgabezeichnungen suchen</translation>
    </message>
    <message>
        <source>Purge Type</source>
        <translation>Art der Bereinigung</translation>
    </message>
    <message>
        <source>Automatic Purge</source>
        <translation>Automatische Bereinigung</translation>
    </message>
    <message>
        <source>Ltypes</source>
        <translation>Linientypen</translation>
    </message>
    <message>
        <source>Include Entity Name =&gt;</source>
        <translation>Objektname einbeziehen =&gt;</translation>
    </message>
    <message>
        <source>Output file type</source>
        <translation>Dateityp der Ausgabe</translation>
    </message>
    <message>
        <source>The purge function allows you to generate a</source>
        <translation>Die Bereinigungsfunktion erlaubt, ein Skript</translation>
    </message>
    <message>
        <source>script to manually or automatically batch</source>
        <translation>zu erzeugen, das eine Auswahl von Zeichnungen</translation>
    </message>
    <message>
        <source>purge a selection of drawings.</source>
        <translation>von Hand oder automatisch bereinigt.</translation>
    </message>
    <message>
        <source>In addition, you have the option to set the</source>
        <translation>Außerdem können Sie festlegen, wie oft</translation>
    </message>
    <message>
        <source>number of times to purge the selected drawings.</source>
        <translation>die gewählten Zeichnungen bereinigt werden.</translation>
    </message>
    <message>
        <source>CAUTION:</source>
        <translation>VORSICHT:</translation>
    </message>
    <message>
        <source>By selecting manual mode Vandrel will halt on each drawing and allow you to enter an item for purging.</source>
        <translation>Im manuellen Modus hält Vandrel bei jeder Zeichnung an und lässt Sie ein Element zum Bereinigen eingeben.</translation>
    </message>
    <message>
        <source>&amp;Details...</source>
        <translation>&amp;Details...</translation>
    </message>
    <message>
        <source>*.DWG, Level 1*, A1??.DWG</source>
        <translation>*.DWG, Ebene 1*, A1??.DWG</translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>Select &amp;matching</source>
        <translation>&amp;Passende wählen</translation>
    </message>
    <message>
        <source>C&amp;lear matching</source>
        <translation>Passende a&amp;bwählen</translation>
    </message>
    <message>
        <source>Select ne&amp;wer than the target</source>
        <translation>&amp;Neuere als das Ziel wählen</translation>
    </message>
    <message>
        <source>Select what is &amp;not done</source>
        <translation>Nicht &amp;Erledigte wählen</translation>
    </message>
    <message>
        <source>Select drawings</source>
        <translation>Zeichnungen wählen</translation>
    </message>
    <message>
        <source>Total Files:</source>
        <translation>Dateien gesamt:</translation>
    </message>
    <message>
        <source>Files Selected:</source>
        <translation>Dateien gewählt:</translation>
    </message>
    <message>
        <source>%1 drawing(s) are done already, by the files their lines save, and were left unselected.</source>
        <translation>%1 Zeichnung(en) sind nach den Dateien, die ihre Zeilen speichern, schon erledigt und wurden nicht gewählt.</translation>
    </message>
    <message>
        <source>To Select Files,</source>
        <translation>Um Dateien zu wählen,</translation>
    </message>
    <message>
        <source>Press Left Mouse</source>
        <translation>die linke Maustaste</translation>
    </message>
    <message>
        <source>Button and Drag</source>
        <translation>drücken und den Zeiger</translation>
    </message>
    <message>
        <source>Cursor Downward.</source>
        <translation>nach unten ziehen.</translation>
    </message>
    <message>
        <source>Talven - select drawings</source>
        <translation>Talven - Zeichnungen wählen</translation>
    </message>
    <message>
        <source>Script name</source>
        <translation>Skriptname</translation>
    </message>
    <message>
        <source>Location of converted Release 14 drawings</source>
        <translation>Ordner der konvertierten Release-14-Zeichnungen</translation>
    </message>
    <message>
        <source>Select drawing (.DWG) files to be converted to Rel 13 files.</source>
        <translation>Zeichnungsdateien (.DWG) wählen, die nach Rel 13 konvertiert werden.</translation>
    </message>
    <message>
        <source>Select .DWG files to include in SaveasR12 script file.</source>
        <translation>.DWG-Dateien für die Skriptdatei Als R12 speichern wählen.</translation>
    </message>
    <message>
        <source>Select drawing (.DWG) files to be saved in a newer format.</source>
        <translation>Zeichnungsdateien (.DWG) wählen, die in einem neueren Format gespeichert werden.</translation>
    </message>
    <message>
        <source>Select Drawing Files</source>
        <translation>Zeichnungsdateien wählen</translation>
    </message>
    <message>
        <source>Talven - two-line script</source>
        <translation>Talven - Zweizeilen-Skript</translation>
    </message>
    <message>
        <source>Special Commands</source>
        <translation>Besondere Befehle</translation>
    </message>
    <message>
        <source>Select Drawing Files to be Included in the Purge Script File</source>
        <translation>Zeichnungsdateien für die Skriptdatei der Bereinigung wählen</translation>
    </message>
    <message>
        <source>Talven - convert A2000 files</source>
        <translation>Talven - A2000-Dateien konvertieren</translation>
    </message>
    <message>
        <source>queued</source>
        <translation>wartet</translation>
    </message>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>timed out</source>
        <translation>Zeit überschritten</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <source>done before</source>
        <translation>schon erledigt</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnung</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Talven - run script</source>
        <translation>Talven - Skript ausführen</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Console &amp;host:</source>
        <translation>Konsolen&amp;host:</translation>
    </message>
    <message>
        <source>Drawings at &amp;once:</source>
        <translation>&amp;Zeichnungen gleichzeitig:</translation>
    </message>
    <message>
        <source>&amp;Timeout a drawing:</source>
        <translation>Zeitl&amp;imit je Zeichnung:</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Mark the lines &amp;done</source>
        <translation>&amp;Erledigte Zeilen markieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 drawing(s) to run.</source>
        <translation>%1 Zeichnung(en) auszuführen.</translation>
    </message>
    <message>
        <source>The console host %1 is not there, or is no file. Choose the console host of your CAD installation.</source>
        <translation>Der Konsolenhost %1 ist nicht vorhanden oder keine Datei. Wählen Sie den Konsolenhost Ihrer CAD-Installation.</translation>
    </message>
    <message>
        <source>The script %1 is being run already, by %2.</source>
        <translation>Das Skript %1 wird schon ausgeführt, von %2.</translation>
    </message>
    <message>
        <source>The run&apos;s log cannot be made: %1. Nothing was run.</source>
        <translation>Das Protokoll des Laufs kann nicht angelegt werden: %1. Nichts wurde ausgeführt.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>%1 done, %2 not done, %3 to go.</source>
        <translation>%1 erledigt, %2 nicht erledigt, %3 ausstehend.</translation>
    </message>
    <message>
        <source>%1 done, %2 failed, %3 timed out, %4 interrupted</source>
        <translation>%1 erledigt, %2 fehlgeschlagen, %3 Zeit überschritten, %4 unterbrochen</translation>
    </message>
    <message>
        <source>%1, %2 not started.</source>
        <translation>%1, %2 nicht begonnen.</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>End now</source>
        <translation>Sofort beenden</translation>
    </message>
    <message>
        <source> Ending the drawings that run.</source>
        <translation> Die laufenden Zeichnungen werden beendet.</translation>
    </message>
    <message>
        <source> Stopping: the drawings that run may end for 10 s.</source>
        <translation> Wird angehalten: Die laufenden Zeichnungen dürfen noch 10 s lang enden.</translation>
    </message>
    <message>
        <source>Talven - runs</source>
        <translation>Talven - Läufe</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Begonnen</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Zeichnungen</translation>
    </message>
    <message>
        <source>&amp;Runs:</source>
        <translation>&amp;Läufe:</translation>
    </message>
    <message>
        <source>&amp;Log:</source>
        <translation>Pro&amp;tokoll:</translation>
    </message>
    <message>
        <source> (not ended)</source>
        <translation> (nicht beendet)</translation>
    </message>
    <message>
        <source>No script has been run drawing by drawing yet: the line editor&apos;s Run... and talven-cli run do it.</source>
        <translation>Noch wurde kein Skript Zeichnung für Zeichnung ausgeführt: Das tun Ausführen... im Zeileneditor und talven-cli run.</translation>
    </message>
    <message>
        <source>The run&apos;s log cannot be read.</source>
        <translation>Das Protokoll des Laufs kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Talven - path to scripts</source>
        <translation>Talven - Pfad der Skripte</translation>
    </message>
    <message>
        <source>Path to scripts</source>
        <translation>Pfad der Skripte</translation>
    </message>
    <message>
        <source>Talven - select script file to view</source>
        <translation>Talven - Skriptdatei zum Ansehen wählen</translation>
    </message>
    <message>
        <source>Select SCR file  to
View.</source>
        <translation>SCR-Datei zum
Ansehen wählen.</translation>
    </message>
    <message>
        <source>to do</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>gone</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>Talven - view script</source>
        <translation>Talven - Skript ansehen</translation>
    </message>
    <message>
        <source>Script File:</source>
        <translation>Skriptdatei:</translation>
    </message>
    <message>
        <source>Lines Marked for Removal:</source>
        <translation>Zum Entfernen markierte Zeilen:</translation>
    </message>
    <message>
        <source>Total Lines:</source>
        <translation>Zeilen gesamt:</translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>Mark the lines with &amp;problems</source>
        <translation>Zeilen mit Pro&amp;blemen markieren</translation>
    </message>
    <message>
        <source>&amp;Run...</source>
        <translation>&amp;Ausführen...</translation>
    </message>
    <message>
        <source>Problems of the current line</source>
        <translation>Probleme der aktuellen Zeile</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>%1 problem(s) in %2 line(s), %3 drawing(s); %4 line(s) not checked.</source>
        <translation>%1 Problem(e) in %2 Zeile(n), %3 Zeichnung(en); %4 Zeile(n) nicht geprüft.</translation>
    </message>
    <message>
        <source> The lines with problems are in red.</source>
        <translation> Die Zeilen mit Problemen sind rot.</translation>
    </message>
    <message>
        <source>Lines of drawings: %1 done, %2 to do, %3 gone.</source>
        <translation>Zeilen von Zeichnungen: %1 erledigt, %2 offen, %3 fehlend.</translation>
    </message>
    <message>
        <source>The script is too large to be shown here: this machine&apos;s memory does not hold it. Nothing was changed.</source>
        <translation>Das Skript ist zu groß, um hier angezeigt zu werden: Der Speicher dieses Rechners fasst es nicht. Nichts wurde geändert.</translation>
    </message>
</context>
<context>
    <name>TalvenCore</name>
    <message>
        <source>WARNING:</source>
        <translation>WARNUNG:</translation>
    </message>
    <message>
        <source>The before and after directories are the same.  The</source>
        <translation>Die Ordner vorher und nachher sind gleich.  Die</translation>
    </message>
    <message>
        <source>The before and after directories are the same. The</source>
        <translation>Die Ordner vorher und nachher sind gleich. Die</translation>
    </message>
    <message>
        <source>original Dwg&apos;s will be replaced with the new Dwgs.</source>
        <translation>ursprünglichen DWGs werden durch die neuen ersetzt.</translation>
    </message>
    <message>
        <source>orginal Dwg&apos;s will be replaced with the new Dwg&apos;s.</source>
        <translation>ursprünglichen DWGs werden durch die neuen ersetzt.</translation>
    </message>
    <message>
        <source>The before and after conversion directories are the same.</source>
        <translation>Die Ordner vor und nach der Konvertierung sind gleich.</translation>
    </message>
    <message>
        <source>The original Dwg&apos;s will be replaced with the new Dwgs.</source>
        <translation>Die ursprünglichen DWGs werden durch die neuen ersetzt.</translation>
    </message>
    <message>
        <source>Path to Converted R14 files does not exist.</source>
        <translation>Der Pfad der konvertierten R14-Dateien ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Path to Converted R13 files does not exist.</source>
        <translation>Der Pfad der konvertierten R13-Dateien ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Path to Converted R12 files does not exist.</source>
        <translation>Der Pfad der konvertierten R12-Dateien ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Output path to A2000 files does not exist.</source>
        <translation>Der Ausgabepfad der A2000-Dateien ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Path to converted newer-release drawings does not exist.</source>
        <translation>Der Pfad der in neuerer Version gespeicherten Zeichnungen ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Path to converted Rel 14 files does not exist.</source>
        <translation>Der Pfad der konvertierten Rel-14-Dateien ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Path to converted R13 files does not exist.</source>
        <translation>Der Pfad der konvertierten R13-Dateien ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Path to converted Rel12 files does not exist.</source>
        <translation>Der Pfad der konvertierten Rel12-Dateien ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>Path to converted dxf files does not exist.</source>
        <translation>Der Pfad der konvertierten DXF-Dateien ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>not a drawing</source>
        <translation>keine Zeichnung</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>No Files Selected!</source>
        <translation>Keine Dateien gewählt!</translation>
    </message>
    <message>
        <source>No DWG file(s) found in %1</source>
        <translation>Keine DWG-Datei(en) gefunden in %1</translation>
    </message>
    <message>
        <source>No Script file(s) found in %1</source>
        <translation>Keine Skriptdatei(en) gefunden in %1</translation>
    </message>
    <message>
        <source>Created [ %1 ] file</source>
        <translation>Datei [ %1 ] erstellt</translation>
    </message>
    <message>
        <source>Created [ %1 ] file
%2 output folder(s) made for the drawings of subfolders.</source>
        <translation>Datei [ %1 ] erstellt
%2 Ausgabeordner für die Zeichnungen der Unterordner angelegt.</translation>
    </message>
    <message>
        <source>Verification Information Message</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>The script name is empty: give the script a name.</source>
        <translation>Der Skriptname ist leer: Geben Sie dem Skript einen Namen.</translation>
    </message>
    <message>
        <source>%1 drawing(s) not listed: their names hold a line break, another control character or a double quote.</source>
        <translation>%1 Zeichnung(en) nicht aufgeführt: Ihre Namen enthalten einen Zeilenumbruch, ein anderes Steuerzeichen oder ein Anführungszeichen.</translation>
    </message>
    <message>
        <source>%1 name(s) not listed: they are no drawing files (a link to nothing, a FIFO or a device).</source>
        <translation>%1 Name(n) nicht aufgeführt: Es sind keine Zeichnungsdateien (eine Verknüpfung ins Leere, ein FIFO oder ein Gerät).</translation>
    </message>
    <message>
        <source>%1 subfolder(s) not listed: they cannot be read.</source>
        <translation>%1 Unterordner nicht aufgeführt: Sie sind nicht lesbar.</translation>
    </message>
    <message>
        <source>%1 subfolder(s) not listed: their names cannot stand in a script line.</source>
        <translation>%1 Unterordner nicht aufgeführt: Ihre Namen können nicht in einer Skriptzeile stehen.</translation>
    </message>
    <message>
        <source>%1 link(s) to folders not followed.</source>
        <translation>%1 Verknüpfung(en) zu Ordnern nicht gefolgt.</translation>
    </message>
    <message>
        <source>%1 output folder(s) in the tree not listed: what is saved there is output, not input.</source>
        <translation>%1 Ausgabeordner im Baum nicht aufgeführt: Was dort gespeichert wird, ist Ausgabe, nicht Eingabe.</translation>
    </message>
    <message>
        <source>%1 subfolder(s) cannot be read: write the script without their drawings?%2</source>
        <translation>%1 Unterordner sind nicht lesbar: Das Skript ohne ihre Zeichnungen schreiben?%2</translation>
    </message>
    <message>
        <source>%1 of %2 drawing(s) would stop AutoCAD at their output:%3

Write the script anyway?</source>
        <translation>%1 von %2 Zeichnung(en) würden AutoCAD bei ihrer Ausgabe anhalten:%3

Das Skript trotzdem schreiben?</translation>
    </message>
    <message>
        <source>a file it saves is missing</source>
        <translation>eine Datei, die sie speichert, fehlt</translation>
    </message>
    <message>
        <source>a file it saves is older than its drawing</source>
        <translation>eine Datei, die sie speichert, ist älter als ihre Zeichnung</translation>
    </message>
    <message>
        <source>a file it saves is of another format</source>
        <translation>eine Datei, die sie speichert, hat ein anderes Format</translation>
    </message>
    <message>
        <source>the drawing it saves over was not changed after the script was written</source>
        <translation>die Zeichnung, die sie überschreibt, wurde nach dem Schreiben des Skripts nicht geändert</translation>
    </message>
    <message>
        <source>the drawing it opens is gone</source>
        <translation>die Zeichnung, die sie öffnet, fehlt</translation>
    </message>
    <message>
        <source>the drawing it opens is not a regular file</source>
        <translation>die Zeichnung, die sie öffnet, ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>TALVEN - ACAD Script Utility</source>
        <translation>TALVEN - ACAD Script Utility</translation>
    </message>
    <message>
        <source>Cannot Open SCR file</source>
        <translation>SCR-Datei nicht zu öffnen</translation>
    </message>
    <message>
        <source>TALVEN Error</source>
        <translation>TALVEN-Fehler</translation>
    </message>
    <message>
        <source>TALVEN.CFG not opened.</source>
        <translation>TALVEN.CFG nicht geöffnet.</translation>
    </message>
    <message>
        <source>TALVEN.CFG could not be created (%1).</source>
        <translation>TALVEN.CFG konnte nicht angelegt werden (%1).</translation>
    </message>
    <message>
        <source>TALVEN.CFG could not be written (%1). The previous settings are kept.</source>
        <translation>TALVEN.CFG konnte nicht geschrieben werden (%1). Die bisherigen Einstellungen bleiben erhalten.</translation>
    </message>
    <message>
        <source>TALVEN.CFG could not be written (%1), and may be incomplete. Check the settings in Properties.</source>
        <translation>TALVEN.CFG konnte nicht geschrieben werden (%1) und ist vielleicht unvollständig. Prüfen Sie die Einstellungen unter Eigenschaften.</translation>
    </message>
    <message>
        <source>The settings were not saved. %1</source>
        <translation>Die Einstellungen wurden nicht gespeichert. %1</translation>
    </message>
    <message>
        <source>The script file %1 could not be written (%2). The previous file is kept.</source>
        <translation>Die Skriptdatei %1 konnte nicht geschrieben werden (%2). Die bisherige Datei bleibt erhalten.</translation>
    </message>
    <message>
        <source>The script file %1 could not be written (%2), and may be incomplete.</source>
        <translation>Die Skriptdatei %1 konnte nicht geschrieben werden (%2) und ist vielleicht unvollständig.</translation>
    </message>
    <message>
        <source>The script file %1 could not be written (%2). No script was created; an earlier file of that name is kept.</source>
        <translation>Die Skriptdatei %1 konnte nicht geschrieben werden (%2). Kein Skript wurde erstellt; eine frühere Datei dieses Namens bleibt erhalten.</translation>
    </message>
    <message>
        <source>The script file %1 could not be written (%2). No script was created; an earlier file of that name may be incomplete.</source>
        <translation>Die Skriptdatei %1 konnte nicht geschrieben werden (%2). Kein Skript wurde erstellt; eine frühere Datei dieses Namens ist vielleicht unvollständig.</translation>
    </message>
    <message>
        <source>The script file %1 was made by another run while this one wrote it, and is kept. No script was created.</source>
        <translation>Die Skriptdatei %1 wurde von einem anderen Lauf angelegt, während dieser sie schrieb, und bleibt erhalten. Kein Skript wurde erstellt.</translation>
    </message>
    <message>
        <source>Cannot create script file. Please correct error in path and or filename (%1)</source>
        <translation>Die Skriptdatei kann nicht angelegt werden. Bitte berichtigen Sie den Fehler in Pfad oder Dateiname (%1)</translation>
    </message>
    <message>
        <source>The script file %1 was changed by another program while it was read, and is kept as it is now. Nothing was removed.</source>
        <translation>Die Skriptdatei %1 wurde von einem anderen Programm geändert, während sie gelesen wurde, und bleibt, wie sie jetzt ist. Nichts wurde entfernt.</translation>
    </message>
    <message>
        <source>The script file %1 was deleted after it was read. Save it again without the lines marked?</source>
        <translation>Die Skriptdatei %1 wurde gelöscht, nachdem sie gelesen wurde. Sie ohne die markierten Zeilen neu speichern?</translation>
    </message>
    <message>
        <source>The script file %1 was changed by another run after it was read, and is kept as it is now. Read it again, keeping the marks of the lines that are unchanged?</source>
        <translation>Die Skriptdatei %1 wurde von einem anderen Lauf geändert, nachdem sie gelesen wurde, und bleibt, wie sie jetzt ist. Sie neu lesen und die Markierungen der unveränderten Zeilen behalten?</translation>
    </message>
    <message>
        <source>The input folder %1 cannot be read: check that it exists and that you may list it.</source>
        <translation>Der Eingabeordner %1 kann nicht gelesen werden: Prüfen Sie, ob er vorhanden ist und ob Sie ihn auflisten dürfen.</translation>
    </message>
    <message>
        <source>The script folder %1 cannot be read: check that it exists and that you may list it.</source>
        <translation>Der Skriptordner %1 kann nicht gelesen werden: Prüfen Sie, ob er vorhanden ist und ob Sie ihn auflisten dürfen.</translation>
    </message>
    <message>
        <source>the line holds a control character, which ends it early for AutoCAD</source>
        <translation>die Zeile enthält ein Steuerzeichen, das sie für AutoCAD vorzeitig beendet</translation>
    </message>
    <message>
        <source>the line has a double quote without its pair</source>
        <translation>die Zeile hat ein Anführungszeichen ohne sein Gegenstück</translation>
    </message>
    <message>
        <source>the line is empty, and AutoCAD takes it for Enter, which runs the last command again</source>
        <translation>die Zeile ist leer, und AutoCAD nimmt sie für die Eingabetaste, die den letzten Befehl noch einmal ausführt</translation>
    </message>
    <message>
        <source>a word starts with a parenthesis, and AutoCAD runs it as AutoLISP</source>
        <translation>ein Wort beginnt mit einer Klammer, und AutoCAD führt es als AutoLISP aus</translation>
    </message>
    <message>
        <source>the purge&apos;s entity name holds a blank, and AutoCAD takes what follows it for further commands</source>
        <translation>der Objektname der Bereinigung enthält ein Leerzeichen, und AutoCAD nimmt, was darauf folgt, für weitere Befehle</translation>
    </message>
    <message>
        <source>the last line has no line end, so AutoCAD does not run it</source>
        <translation>die letzte Zeile hat kein Zeilenende, daher führt AutoCAD sie nicht aus</translation>
    </message>
    <message>
        <source>a name with a blank is not in double quotes, and AutoCAD reads it as two</source>
        <translation>ein Name mit Leerzeichen steht nicht in Anführungszeichen, und AutoCAD liest ihn als zwei</translation>
    </message>
    <message>
        <source>the path is longer than AutoCAD on Windows opens</source>
        <translation>der Pfad ist länger, als AutoCAD unter Windows öffnet</translation>
    </message>
    <message>
        <source>the path is longer than AutoCAD on Windows saves</source>
        <translation>der Pfad ist länger, als AutoCAD unter Windows speichert</translation>
    </message>
    <message>
        <source>the file to open is not a drawing</source>
        <translation>die zu öffnende Datei ist keine Zeichnung</translation>
    </message>
    <message>
        <source>the drawing to open is missing</source>
        <translation>die zu öffnende Zeichnung fehlt</translation>
    </message>
    <message>
        <source>the drawing to open cannot be read</source>
        <translation>die zu öffnende Zeichnung ist nicht lesbar</translation>
    </message>
    <message>
        <source>an earlier pass of this line saves this file, and the line does not answer AutoCAD&apos;s replace question</source>
        <translation>ein früherer Durchgang dieser Zeile speichert diese Datei, und die Zeile beantwortet die Ersetzen-Frage von AutoCAD nicht</translation>
    </message>
    <message>
        <source>the output folder does not exist</source>
        <translation>der Ausgabeordner ist nicht vorhanden</translation>
    </message>
    <message>
        <source>line %1 saves to this file too</source>
        <translation>Zeile %1 speichert auch in diese Datei</translation>
    </message>
    <message>
        <source>the output exists already, and the line does not answer AutoCAD&apos;s replace question</source>
        <translation>die Ausgabe ist schon vorhanden, und die Zeile beantwortet die Ersetzen-Frage von AutoCAD nicht</translation>
    </message>
    <message>
        <source>the line answers _Y to a replace question that will not come, and AutoCAD takes it for a command</source>
        <translation>die Zeile antwortet _Y auf eine Ersetzen-Frage, die nicht kommt, und AutoCAD nimmt die Antwort für einen Befehl</translation>
    </message>
</context>
</TS>
