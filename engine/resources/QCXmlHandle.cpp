/*
 * Holds a repository XML document by a move-only pointer: GetXml supplies it on construction, a
 * move passes it on, and Release gives it back, so one reference is released once.
 */
#include "engine/resources/QCXmlHandle.h"

#include "engine/platform/QORFatalLoadError.h"
#include "engine/resources/QCResourceManager.h"

QCXmlHandle::QCXmlHandle(std::string_view resourceName) : document(QOR::GetXml(resourceName)) {}

QCXmlHandle QCXmlHandle::Required(std::string_view resourceName) { return Required(resourceName, resourceName); }

QCXmlHandle QCXmlHandle::Required(std::string_view resourceName, std::string_view reportedName) {
    QCXmlHandle handle(resourceName);
    handle.Require(reportedName);
    return handle;
}

QCXmlHandle& QCXmlHandle::operator=(QCXmlHandle&& other) noexcept {
    if (this != &other) {
        Release();
        document = other.document;
        // Clearing the source keeps its destructor from giving the same reference back a second
        // time.
        other.document = nullptr;
    }
    return *this;
}

void QCXmlHandle::Require(std::string_view reportedName) const {
    if (document == nullptr) QOR::FatalLoadError(reportedName);
}

void QCXmlHandle::Release() {
    if (document != nullptr) QOR::ReleaseData(document);
    document = nullptr;
}
