// Columns: English, French, Italian, German, Spanish (the library's language numbers 0-4).

#include "localised_strings/text_tables.h"

#include <cstring>

#include "localisation/language_mapping.h"
#include "localisation/text_ids.h"

// The assertion ties the column order of every row to the LibraryLanguage numbers:
// LibraryLanguageFromLangId yields the number, the library's SetLanguage stores it through
// TableLanguage, and the lookups index row.text with it directly. Reordering the enum, or adding a
// language without adding a column, therefore stops the build instead of silently showing one
// language's wording under another's number.
static_assert(kLibraryEnglish == 0 && kLibraryFrench == 1 && kLibraryItalian == 2 &&
                  kLibraryGerman == 3 && kLibrarySpanish == 4 && kTableLanguageCount == 5,
              "the columns follow the launcher's language numbers");

// The extern declaration in text_tables.h, included above, gives this const array external
// linkage; without it a namespace-scope const would stay private to this file. Rows may come in
// any order and ids need not be consecutive, since lookup is a linear scan and the first row with
// a matching id wins. A row that leaves a column out has a null pointer there, which GetStringById
// turns into the missing-text placeholder for that language only. The two line breaks in the
// start-up mode question show as an empty line in its message box.
const IdTextRow kIdTexts[] = {
    {kTextNoGameWindow,
     {L"Tarnwick is already running. Close the other copy of the launcher first.",
      L"Tarnwick est déjà lancé. Fermez d'abord l'autre lanceur.",
      L"Tarnwick è già in esecuzione. Chiudere prima l'altro launcher.",
      L"Tarnwick läuft bereits. Schließen Sie zuerst den anderen Launcher.",
      L"Tarnwick ya se está ejecutando. Cierre primero el otro lanzador."}},
    {kTextAudioGroup,
     {L"Audio Options", L"Options audio", L"Opzioni audio", L"Audio-Optionen",
      L"Opciones de audio"}},
    {kTextStencilShadows,
     {L"Stencil Shadows", L"Ombres volumétriques", L"Ombre stencil", L"Stencil-Schatten",
      L"Sombras de plantilla"}},
    {kTextCancel, {L"Cancel", L"Annuler", L"Annulla", L"Abbrechen", L"Cancelar"}},
    {kTextDisplayGroup,
     {L"Display Options", L"Options d'affichage", L"Opzioni video", L"Anzeige-Optionen",
      L"Opciones de pantalla"}},
    {kTextEnableEax,
     {L"Enable EAX (if available)", L"Activer EAX (si disponible)",
      L"Attiva EAX (se disponibile)", L"EAX aktivieren (falls verfügbar)",
      L"Activar EAX (si está disponible)"}},
    {kTextErrorCaption,
     {L"Tarnwick - Error", L"Tarnwick - Erreur", L"Tarnwick - Errore", L"Tarnwick - Fehler",
      L"Tarnwick - Error"}},
    {kTextOldWindowsCaption,
     {L"Unsupported Windows version", L"Version de Windows non prise en charge",
      L"Versione di Windows non supportata", L"Nicht unterstützte Windows-Version",
      L"Versión de Windows no compatible"}},
    {kTextBloom, {L"Bloom", L"Effet de halo", L"Effetto bagliore", L"Überstrahlung",
                  L"Resplandor"}},
    {kTextFullScreen,
     {L"Full Screen", L"Plein écran", L"Schermo intero", L"Vollbild", L"Pantalla completa"}},
    {kTextMissingEntryPoint,
     {L"The game files are damaged: the game library lacks an entry point. Please reinstall "
      L"Tarnwick.",
      L"Les fichiers du jeu sont endommagés : il manque un point d'entrée à la bibliothèque du "
      L"jeu. Veuillez réinstaller Tarnwick.",
      L"I file del gioco sono danneggiati: nella libreria del gioco manca un punto di "
      L"ingresso. Reinstallare Tarnwick.",
      L"Die Spieldateien sind beschädigt: Der Spielbibliothek fehlt ein Einsprungpunkt. Bitte "
      L"installieren Sie Tarnwick neu.",
      L"Los archivos del juego están dañados: a la biblioteca del juego le falta un punto de "
      L"entrada. Vuelva a instalar Tarnwick."}},
    {kTextStatusStarting,
     {L"Starting Tarnwick...", L"Démarrage de Tarnwick...", L"Avvio di Tarnwick...",
      L"Tarnwick wird gestartet...", L"Iniciando Tarnwick..."}},
    {kTextLanguageGroup,
     {L"Select Language", L"Choix de la langue", L"Seleziona lingua", L"Sprache auswählen",
      L"Seleccionar idioma"}},
    {kTextSelectStartupMode,
     {L"Start the game in depot mode?\n\nYes: depot mode. No: normal start.",
      L"Démarrer le jeu en mode dépôt ?\n\nOui : mode dépôt. Non : démarrage normal.",
      L"Avviare il gioco in modalità deposito?\n\nSì: modalità deposito. No: avvio normale.",
      L"Das Spiel im Depot-Modus starten?\n\nJa: Depot-Modus. Nein: normaler Start.",
      L"¿Iniciar el juego en modo depósito?\n\nSí: modo depósito. No: inicio normal."}},
    {kTextSelectStartupModeCaption,
     {L"Start-up mode", L"Mode de démarrage", L"Modalità di avvio", L"Startmodus",
      L"Modo de inicio"}},
    {kTextOk, {L"OK", L"OK", L"OK", L"OK", L"Aceptar"}},
    {kTextOptions, {L"Options", L"Options", L"Opzioni", L"Optionen", L"Opciones"}},
    {kTextProceduralFlora,
     {L"Procedural Flora", L"Végétation procédurale", L"Vegetazione procedurale",
      L"Prozedurale Vegetation", L"Vegetación procedural"}},
    // Also the countdown on the Play button ("Play...9"): at most 26 characters each.
    {kTextPlay, {L"Play", L"Jouer", L"Gioca", L"Spielen", L"Jugar"}},
    {kTextSoftFocus,
     {L"Soft Focus", L"Flou artistique", L"Effetto flou", L"Weichzeichner",
      L"Desenfoque suave"}},
    {kTextNoGameWindowCaption,
     {L"Tarnwick is running", L"Tarnwick est lancé", L"Tarnwick è in esecuzione",
      L"Tarnwick läuft", L"Tarnwick se está ejecutando"}},
    {kTextMultiSampleLabel,
     {L"Multi-Sample Type", L"Multi-échantillonnage", L"Multicampionamento",
      L"Multisampling-Typ", L"Tipo de multimuestreo"}},
    {kTextStatusPlugins,
     {L"Looking for plug-ins...", L"Recherche des modules...", L"Ricerca dei plug-in...",
      L"Plug-ins werden gesucht...", L"Buscando complementos..."}},
    {kTextResolutionLabel,
     {L"Screen Resolution", L"Résolution de l'écran", L"Risoluzione schermo",
      L"Bildschirmauflösung", L"Resolución de pantalla"}},
    {kTextTextureDetail,
     {L"Texture Detail", L"Détail des textures", L"Dettaglio texture", L"Texturdetails",
      L"Detalle de texturas"}},
    {kTextStatusLoading,
     {L"Loading the game...", L"Chargement du jeu...", L"Caricamento del gioco...",
      L"Spiel wird geladen...", L"Cargando el juego..."}},
    {kTextShadowDetail,
     {L"Shadow Detail", L"Détail des ombres", L"Dettaglio ombre", L"Schattendetails",
      L"Detalle de sombras"}},
    {kTextSoftwareMixing,
     {L"Force Software Mixing", L"Forcer le mixage logiciel", L"Forza missaggio software",
      L"Software-Mixing erzwingen", L"Forzar mezcla por software"}},
    {kTextTest, {L"Test", L"Tester", L"Prova", L"Testen", L"Probar"}},
    {kTextOldWindows,
     {L"Tarnwick needs Windows 2000 or later.",
      L"Tarnwick nécessite Windows 2000 ou une version plus récente.",
      L"Tarnwick richiede Windows 2000 o versioni successive.",
      L"Tarnwick benötigt Windows 2000 oder neuer.",
      L"Tarnwick necesita Windows 2000 o posterior."}},
    {kTextDisplayTestFailed,
     {L"This display mode cannot be used on this computer. Choose another resolution or "
      L"multi-sample type and test again.",
      L"Ce mode d'affichage ne peut pas être utilisé sur cet ordinateur. Choisissez une autre "
      L"résolution ou un autre multi-échantillonnage, puis testez à nouveau.",
      L"Questa modalità video non può essere usata su questo computer. Scegliere un'altra "
      L"risoluzione o un altro multicampionamento e riprovare.",
      L"Dieser Anzeigemodus kann auf diesem Computer nicht verwendet werden. Wählen Sie eine "
      L"andere Auflösung oder einen anderen Multisampling-Typ und testen Sie erneut.",
      L"Este modo de pantalla no se puede usar en este equipo. Elija otra resolución u otro "
      L"tipo de multimuestreo y vuelva a probar."}},
};
// Computed from the definition here, so the count exported through the header always matches the
// array; the lookups in this file iterate the array directly and do not read it.
const std::size_t kIdTextCount = sizeof kIdTexts / sizeof kIdTexts[0];

// The names of the options dialog's language list, each in the current language.
const KeyTextRow kKeyTexts[] = {
    {"TW_TXT_LANGUAGE_DEFAULT_OS",
     {L"Windows language", L"Langue de Windows", L"Lingua di Windows", L"Windows-Sprache",
      L"Idioma de Windows"}},
    {"TW_TXT_LANGUAGE_ENGLISH", {L"English", L"Anglais", L"Inglese", L"Englisch", L"Inglés"}},
    {"TW_TXT_LANGUAGE_FRENCH",
     {L"French", L"Français", L"Francese", L"Französisch", L"Francés"}},
    {"TW_TXT_LANGUAGE_ITALIAN",
     {L"Italian", L"Italien", L"Italiano", L"Italienisch", L"Italiano"}},
    {"TW_TXT_LANGUAGE_GERMAN", {L"German", L"Allemand", L"Tedesco", L"Deutsch", L"Alemán"}},
    {"TW_TXT_LANGUAGE_SPANISH",
     {L"Spanish", L"Espagnol", L"Spagnolo", L"Spanisch", L"Español"}},
};
// Six rows: one per name in LanguageNameToLangId's table plus the "Default OS" entry.
const std::size_t kKeyTextCount = sizeof kKeyTexts / sizeof kKeyTexts[0];

// Clamps a language number to a column; for example 4 stays 4 (Spanish), while 5, 7 or -1 give 0
// (English).
int TableLanguage(int languageNumber)
{
    // The library's SetLanguage already clamps what it stores, and the lookups clamp again, so a
    // number passed straight to FindTextById or FindTextByKey can never index outside the five
    // columns.
    return languageNumber >= 0 && languageNumber < kTableLanguageCount ? languageNumber
                                                                       : kLibraryEnglish;
}

// Each of the 31 ids in text_ids.h has a row, so only ids from elsewhere, such as those the
// game-manager library asks the launcher to show, can miss.
const wchar_t* FindTextById(int language, int id)
{
    for (const IdTextRow& row : kIdTexts) {
        if (row.id == id)
            return row.text[TableLanguage(language)];
    }
    // Null is the signal GetStringById uses to fall back to MissingTexts::ForId, which shows the
    // id in brackets.
    return nullptr;
}

const wchar_t* FindTextByKey(int language, const char* key)
{
    // strcmp must not be given a null pointer, so a null key is rejected here; GetStringByStr then
    // asks ForKey, which treats null as the empty key.
    if (!key)
        return nullptr;
    for (const KeyTextRow& row : kKeyTexts) {
        // An exact, case-sensitive byte comparison: keys must arrive as BuildLanguageKey makes
        // them, upper case with '_' for other characters, so "TW_TXT_LANGUAGE_english" finds no
        // row and yields a placeholder.
        if (std::strcmp(row.key, key) == 0)
            return row.text[TableLanguage(language)];
    }
    // Reached for any key not in the six rows, including a key that BuildLanguageKey shortened to
    // fit its buffer.
    return nullptr;
}
