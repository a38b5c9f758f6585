#pragma once
// What a letter is called where it is a document (a PDF's title): its subject, without the
// "OGGETTO:" before it, and the payment identifier when it has one. The same for the letter
// PRNQUOTE prints and for a captured one that osvdata draws.

#include <string>

#include "suite_data/report_labels.h"

namespace osv {

// `subject` and `identifier` as the letter prints them (code page 437), blanks around them
// left out; so is the result.
inline std::string letterTitle(std::string subject, std::string identifier) {
    const auto trim = [](std::string& text) {
        const auto first = text.find_first_not_of(' ');
        const auto last = text.find_last_not_of(' ');
        text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    };
    const std::string label = reportText::subjectLabel;
    trim(subject);
    if (subject.starts_with(label)) subject.erase(0, label.size());
    trim(subject);
    trim(identifier);
    return identifier.empty() ? subject : subject + " " + reportText::identifierLabel + " " + identifier;
}

}  // namespace osv
