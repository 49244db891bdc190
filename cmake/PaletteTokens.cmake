# Writes `header` with one function for each row of the palette `table`, so that a token is named once.
function(vmk_generate_palette_tokens table header)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} rows REGEX "^[A-Z]")
    set(functions "")
    foreach(row IN LISTS rows)
        string(REGEX REPLACE " +#.*" "" path "${row}")
        string(TOLOWER "${path}" token)
        string(REGEX REPLACE "[/ -]" "_" token "${token}")
        string(APPEND functions "inline const Color& ${token}() { static const Color color = named(QStringLiteral(\"${path}\")); return color; }\n")
    endforeach()
    file(CONFIGURE OUTPUT ${header} @ONLY CONTENT [[
// Generated from the palette table. Include <VelmoraKit/appearance/Palette.h> instead.
#pragma once

#include <VelmoraKit/platform/graphics/Color.h>

namespace vmk::palette {

/// Red when the palette has no such colour.
VMK_EXPORT Color named(const QString& assetPath);

@functions@
} // namespace vmk::palette
]])
endfunction()
