# Reads config/build-settings.json at configure time into the generated header
# config/build_settings.h. The non-production secrets (attestation debug token,
# shortcut accounts' password) are written only into local and dev builds; a
# prod build's header holds empty strings for them.

set(settings_file ${PROJECT_SOURCE_DIR}/config/build-settings.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${settings_file})
file(READ ${settings_file} settings_json)

function(qv_setting out)
  string(JSON value ERROR_VARIABLE err GET "${settings_json}" ${ARGN})
  if(err)
    message(FATAL_ERROR "build-settings.json: ${err}")
  endif()
  # Escaped for a C++ string literal.
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

if(QUORVALE_ENV STREQUAL "prod")
  set(options_set prod)
else()
  set(options_set nonProd)
endif()
foreach(key apiKey appId messagingSenderId projectId storageBucket bundleId backendServer)
  qv_setting(QV_OPT_${key} serviceOptions ${options_set} ${key})
endforeach()
foreach(key appFlavor webAppFlavor googleClientId supportEmail webAppHost siteHost)
  qv_setting(QV_SET_${key} ${key})
endforeach()
# Sign in with Apple: off in the desktop build.
string(JSON apple_sign_in GET "${settings_json}" appleSignIn)
if(apple_sign_in)
  set(QV_SET_appleSignIn true)
else()
  set(QV_SET_appleSignIn false)
endif()

# The local sign-in shortcut accounts: their shared password and the mail
# domain of their addresses. Cache variables, so a build may choose its own
# (-DQUORVALE_SHORTCUT_PASSWORD=...); the seed and the app read the same values.
string(JSON shortcut_password GET "${settings_json}" nonProdSecrets shortcutPassword)
string(JSON shortcut_domain GET "${settings_json}" shortcutMailDomain)
set(QUORVALE_SHORTCUT_PASSWORD "${shortcut_password}" CACHE STRING "Shared password of the local shortcut accounts")
set(QUORVALE_SHORTCUT_MAIL_DOMAIN "${shortcut_domain}" CACHE STRING "Mail domain of the local shortcut accounts")

if(QUORVALE_ENV STREQUAL "prod")
  set(QV_SET_attestationDebugToken "")
  set(QV_SET_shortcutPassword "")
  set(QV_SET_shortcutMailDomain "")
else()
  qv_setting(QV_SET_attestationDebugToken nonProdSecrets attestationDebugToken)
  foreach(pair "shortcutPassword;QUORVALE_SHORTCUT_PASSWORD" "shortcutMailDomain;QUORVALE_SHORTCUT_MAIL_DOMAIN")
    list(GET pair 0 key)
    list(GET pair 1 variable)
    # Escaped for a C++ string literal.
    string(REPLACE "\\" "\\\\" value "${${variable}}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(QV_SET_${key} "${value}")
  endforeach()
endif()

configure_file(${PROJECT_SOURCE_DIR}/cmake/build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/config/build_settings.h @ONLY)
