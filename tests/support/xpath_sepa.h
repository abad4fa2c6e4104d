#pragma once
// The texts an XPath expression finds in a SEPA file, read by libxml2; the
// file's elements go under the prefix "p".
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <filesystem>
#include <string>
#include <vector>

namespace prueba {

// The texts of the nodes an XPath expression finds in a SEPA file, whose
// elements go under the prefix "p"; read with libxml2.
class XmlLeido {
 public:
  explicit XmlLeido(const std::filesystem::path& ruta) : m_doc(xmlReadFile(ruta.c_str(), nullptr, XML_PARSE_NONET)) {}
  ~XmlLeido() {
    if (m_doc) xmlFreeDoc(m_doc);
  }
  XmlLeido(const XmlLeido&) = delete;
  XmlLeido& operator=(const XmlLeido&) = delete;
  bool Leido() const { return m_doc != nullptr; }
  std::vector<std::string> Textos(const std::string& expresion) const {
    std::vector<std::string> textos;
    if (!m_doc) return textos;
    xmlXPathContextPtr ctx = xmlXPathNewContext(m_doc);
    xmlXPathRegisterNs(ctx, BAD_CAST "p", BAD_CAST "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02");
    xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST expresion.c_str(), ctx);
    if (r && r->nodesetval)
      for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
        xmlChar* t = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
        textos.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        xmlFree(t);
      }
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    return textos;
  }
  // The one node's text; a note of how many there were otherwise.
  std::string Texto(const std::string& expresion) const {
    const auto t = Textos(expresion);
    return t.size() == 1 ? t[0] : "<" + std::to_string(t.size()) + " nodos: " + expresion + ">";
  }

 private:
  xmlDocPtr m_doc;
};

// Empty when the file cannot be read or nothing matches.
inline std::vector<std::string> TextosXPath(const std::filesystem::path& fichero, const std::string& expresion) {
  return XmlLeido(fichero).Textos(expresion);
}

// The one text found; a note of how many there were otherwise.
inline std::string TextoXPath(const std::filesystem::path& fichero, const std::string& expresion) {
  return XmlLeido(fichero).Texto(expresion);
}

}  // namespace prueba
