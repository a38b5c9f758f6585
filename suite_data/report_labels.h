#pragma once
// The labels of PRNQUOTE's report and letter that other programs read back, byte for byte (code
// page 437): osvdata finds a captured report's summary lines and a letter's subject, identifier
// and section by them. One home for the program that writes them and the tools that read them.

namespace osv::reportText {

// Summary lines of a report.
constexpr const char* totalsLabel = "Totali.. ";
constexpr const char* headOfficeLabel = "Importo del Versamento alla Sede Centrale E. ";
constexpr const char* rebatesLabel = "Totale dei Ristorni per la Sezione E. ";

// The letter.
constexpr const char* sectionPrefix = "SEZIONE DI ";
constexpr const char* sectionCodePrefix = " - CODICE ";
constexpr const char* subjectLabel = "OGGETTO: ";
constexpr const char* identifierLabel = "Identificativo del Versamento:";

}  // namespace osv::reportText
