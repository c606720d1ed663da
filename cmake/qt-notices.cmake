# Run once when a static Qt is built: gathers, from Qt's source, the licences that a program
# linking Qt statically passes on to its users. Qt's own (LGPL-3.0, which builds on GPL-3.0) and
# the notices of every third-party part that Qt Core, Qt GUI, Qt Widgets and the platform's
# plugins compile in.
#   cmake -DQT_SOURCE=DIR -DOUTPUT=DIR -P qt-notices.cmake
cmake_minimum_required(VERSION 3.25)
set(parts
    # Qt Core
    blake2 doubleconversion easing md4 md5 pcre2 pcre2-sljit rfc6234 sha1 sha3_endian sha3_keccak
    siphash tinycbor unicode-character-database unicode-cldr zlib
    # Qt GUI
    freetype freetype-zlib freetype-bdf freetype-pcf grayraster harfbuzz-ng libpng
    smooth-scaling-algorithm xserverhelper)
set(licensing "Qt 6 is free software under the GNU Lesser General Public License version 3\n(LGPL-3.0-only.txt, which builds on GPL-3.0-only.txt).")

file(MAKE_DIRECTORY ${OUTPUT})
foreach(licence LGPL-3.0-only GPL-3.0-only)
    configure_file(${QT_SOURCE}/LICENSES/${licence}.txt ${OUTPUT}/${licence}.txt COPYONLY)
endforeach()

function(field entry key out)
    string(JSON value ERROR_VARIABLE missing GET "${entry}" ${key})
    if(missing)
        set(value "")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

set(found "")
set(text "${licensing}\nThese parts, which Qt compiles in, come under their own licences:\n")
file(GLOB_RECURSE attributions ${QT_SOURCE}/src/qt_attribution.json)
list(SORT attributions)
foreach(attribution ${attributions})
    get_filename_component(folder ${attribution} DIRECTORY)
    file(READ ${attribution} json)
    string(JSON type TYPE "${json}")
    if(type STREQUAL "OBJECT")
        set(json "[${json}]")
    endif()
    string(JSON count LENGTH "${json}")
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON entry GET "${json}" ${index})
        field("${entry}" Id id)
        if(NOT id IN_LIST parts OR id IN_LIST found)
            continue()
        endif()
        list(APPEND found ${id})
        foreach(key Name Version Homepage License Copyright LicenseFile)
            field("${entry}" ${key} ${key})
        endforeach()
        string(APPEND text "\n\n==============================================================================\n${Name}")
        if(Version)
            string(APPEND text ", version ${Version}")
        endif()
        string(APPEND text "\n")
        if(Homepage)
            string(APPEND text "${Homepage}\n")
        endif()
        string(APPEND text "Licence: ${License}\n\n${Copyright}\n")
        if(LicenseFile)
            file(READ ${folder}/${LicenseFile} licence)
            string(APPEND text "\n${licence}")
        endif()
    endforeach()
endforeach()

foreach(part ${parts})
    if(NOT part IN_LIST found)
        message(FATAL_ERROR "qt-notices: no attribution for ${part} in ${QT_SOURCE}")
    endif()
endforeach()
file(WRITE ${OUTPUT}/THIRD-PARTY-NOTICES.txt "${text}")
