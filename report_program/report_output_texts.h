#pragma once
// The fixed texts of PRNQUOTE's criteria status line, output choice, report view and printed
// letter, byte for byte (code page 437). The labels other programs read back are in
// suite_data/report_labels.h.

#include "suite_data/report_labels.h"

namespace osv::reportText {

// Criteria screen.
constexpr const char* criteriaStatus = "ESC=TERMINA  -  RETURN/TAB=ACQUISISCE IL DATO";

// Output choice box: the initials are written over the two gaps afterwards.
constexpr const char* outputQuestion = " ideo o  tampa";
constexpr const char* viewInitial = "V";
constexpr const char* printInitial = "S";

// Report view.
constexpr const char* viewStatus = "ESC=ESCE - FRECCE=SCORRE LE QUOTE";
constexpr int viewStatusBlanks = 12;

// Letter layout question, in the output choice box.
constexpr const char* layoutQuestion = "Mod.80 c.";
constexpr const char* layoutAnswers = "<S/N>";

// The letter.
constexpr const char* acronymLine = "             O. S. V.";
constexpr const char* associationName = "ORDINE SOCI VOLONTEROSI";
constexpr const char* recipientTitle = "SPETT.LE";
constexpr const char* recipientName = "SEGRETERIA GENERALE O.S.V.";
constexpr const char* headOfficeStreet = "VIA DEI VOLONTARI, 25";
constexpr const char* headOfficeCity = "              00185 ROMA";
constexpr const char* subjectText = "Versamento quote sociali anno";
constexpr const char* subjectOrdinary = "- Soci OSV Ordinari, Familiari e Juniores.";
constexpr const char* subjectRadioClub = "- Soci OSV RADIO CLUB.";
constexpr const char* subjectNewMembers = "- Nuove adesioni O.S.V. e O.S.V. RADIO CLUB.";
constexpr const char* subjectAllTypes =
    "- Soci OSV Ordinari, Familiari, Juniores, OSV RADIO CLUB e nuove adesioni.";
constexpr const char* greeting = "Distinti saluti.";

// What the letter says of itself to a printer that makes a document of it: the program that
// made it (the suite's version follows) and the identifier's mark in a file name.
constexpr const char* documentCreator = "O.S.V. ";
constexpr const char* fileNameIdentifierMark = "-id";

}  // namespace osv::reportText
