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

// Empty when the file cannot be read or nothing matches.
inline std::vector<std::string> TextosXPath(const std::filesystem::path& fichero, const std::string& expresion) {
  std::vector<std::string> textos;
  xmlDocPtr doc = xmlReadFile(fichero.c_str(), nullptr, XML_PARSE_NONET);
  if (!doc) return textos;
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
  xmlXPathRegisterNs(ctx, BAD_CAST "p", BAD_CAST "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02");
  if (xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST expresion.c_str(), ctx)) {
    if (r->nodesetval)
      for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
        xmlChar* t = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
        textos.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        xmlFree(t);
      }
    xmlXPathFreeObject(r);
  }
  xmlXPathFreeContext(ctx);
  xmlFreeDoc(doc);
  return textos;
}

// The one text found; a note of how many there were otherwise.
inline std::string TextoXPath(const std::filesystem::path& fichero, const std::string& expresion) {
  const auto t = TextosXPath(fichero, expresion);
  return t.size() == 1 ? t[0] : "<" + std::to_string(t.size()) + " nodos: " + expresion + ">";
}

}  // namespace prueba
