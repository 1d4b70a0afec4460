#pragma once
#include <pugixml.hpp>

#include <string_view>

// A named XML document of the repository, held with one reference until the handle goes. A
// required document that is missing or does not parse ends the start through the fatal load
// error, with the message naming the file as the reader knows it.
class QCXmlHandle {
public:
    QCXmlHandle() = default;
    // The document, or none when it is missing or does not parse.
    explicit QCXmlHandle(std::string_view resourceName);
    // The document; when there is none, the fatal load error naming the resource.
    static QCXmlHandle Required(std::string_view resourceName);
    // The same, naming what the reader calls the file ("edition.gameplay", "gameplay.numbers").
    static QCXmlHandle Required(std::string_view resourceName, std::string_view reportedName);
    ~QCXmlHandle() { Release(); }

    QCXmlHandle(QCXmlHandle&& other) noexcept : document(other.document) { other.document = nullptr; }
    QCXmlHandle& operator=(QCXmlHandle&& other) noexcept;
    QCXmlHandle(const QCXmlHandle&) = delete;
    QCXmlHandle& operator=(const QCXmlHandle&) = delete;

    // Without a document, the fatal load error naming it; the process ends there.
    void Require(std::string_view reportedName) const;

    explicit operator bool() const { return document != nullptr; }
    pugi::xml_document* get() const { return document; }
    pugi::xml_document* operator->() const { return document; }
    pugi::xml_document& operator*() const { return *document; }
    // The document's first element; an empty node without a document.
    pugi::xml_node Root() const { return document != nullptr ? document->document_element() : pugi::xml_node(); }

    // Gives the reference back now; the handle holds nothing afterwards.
    void Release();

private:
    pugi::xml_document* document = nullptr;
};
