# Writes the site's service worker (SITE/service_worker.js) from its template: the list of the
# site's files (FILES, comma-separated) and a version made from a hash of their contents.
string(REPLACE "," ";" files "${FILES}")
set(hashes "")
set(quoted "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}${file}")
  list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
string(REPLACE ";" ", " SITE_FILES "${quoted}")
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
