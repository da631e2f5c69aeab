# The hub's pictures and icon, made at build time beside dornix.exe (BMP where a colour key
# must stay exact). HUB_PICTURE_FILES lists them; the target hub_pictures makes them.
set(hub_font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(HUB_PICTURE_FILES)
set(bmp -alpha off -type TrueColor -define bmp:format=bmp3)

function(hub_picture file)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${file})
  melvisk_generate_picture(${out} ${ARGN})
  set(HUB_PICTURE_FILES ${HUB_PICTURE_FILES} ${out} PARENT_SCOPE)
endfunction()

# The main window: a rounded panel on magenta (cut away), a header band, the tab area, a bottom row.
hub_picture(dornix_back.bmp -size 880x579 "xc:rgb(255,0,255)" +antialias
  -fill "rgb(24,38,72)" -draw "roundrectangle 0,0 879,578 18,18"
  -fill "rgb(40,62,112)" -draw "rectangle 4,22 875,120"
  -fill "rgb(228,234,246)" -draw "rectangle 128,124 873,546"
  -fill "rgb(20,30,56)" -draw "rectangle 4,548 875,576"
  -font ${hub_font} -pointsize 13 -fill "rgb(220,228,245)" -draw "text 12,15 '英雄联盟美化Melvisk'"
  ${bmp})
function(hub_tile file width height colour text)
  math(EXPR right "${width} - 4")
  math(EXPR bottom "${height} - 4")
  hub_picture(${file} -size ${width}x${height} "xc:rgb(40,62,112)" -fill "${colour}"
    -draw "roundrectangle 3,3 ${right},${bottom} 10,10" -font ${hub_font} -pointsize 15 -fill white
    -gravity south -annotate +0+10 "${text}" ${bmp})
  set(HUB_PICTURE_FILES ${HUB_PICTURE_FILES} PARENT_SCOPE)
endfunction()
hub_tile(dornix_clean.bmp 77 86 "rgb(52,120,196)" "清理")
hub_tile(dornix_category.bmp 77 86 "rgb(214,120,40)" "美化")
hub_tile(dornix_tuneup.bmp 77 93 "rgb(60,160,100)" "加速")
hub_tile(dornix_settings.bmp 77 93 "rgb(120,90,180)" "设置")
hub_picture(dornix_banner.bmp -size 384x96 "gradient:rgb(58,96,168)-rgb(150,178,226)" -font ${hub_font}
  -pointsize 24 -fill white -gravity center -annotate +0+0 "英雄联盟美化Melvisk" ${bmp})
hub_picture(dornix_minimize.bmp -size 28x19 "xc:rgb(40,62,112)" -fill white -draw "rectangle 9,12 18,13" ${bmp})
hub_picture(dornix_close.bmp -size 48x19 "xc:rgb(196,58,58)" -stroke white -strokewidth 2
  -draw "line 19,5 28,14" -draw "line 28,5 19,14" ${bmp})
set(tab_texts "公告" "其他工具" "使用记录" "反馈")
set(tab_sizes 120x48 121x51 121x51 121x50)
foreach(i RANGE 3)
  list(GET tab_texts ${i} text)
  list(GET tab_sizes ${i} size)
  hub_picture(dornix_tab${i}.bmp -size ${size} "xc:rgb(40,62,112)" -font ${hub_font} -pointsize 16
    -fill "rgb(220,228,245)" -gravity center -annotate +0+0 "${text}" ${bmp})
  hub_picture(dornix_tab${i}_down.bmp -size ${size} "xc:rgb(228,234,246)" -font ${hub_font} -pointsize 16
    -fill "rgb(24,38,72)" -gravity center -annotate +0+0 "${text}" ${bmp})
endforeach()
# The settings window: red 150 outside its rounded panel is see-through (its layered colour key).
hub_picture(dornix_settings_back.bmp -size 470x367 "xc:rgb(150,0,0)" +antialias
  -fill "rgb(232,238,250)" -draw "roundrectangle 0,0 469,366 14,14"
  -fill "rgb(58,96,168)" -draw "rectangle 0,0 469,23" ${bmp})
hub_picture(dornix_category_back.bmp -size 408x225 "gradient:rgb(40,62,112)-rgb(24,38,72)" ${bmp})

set(HUB_ICON_FILE ${CMAKE_CURRENT_BINARY_DIR}/dornix.ico)
melvisk_generate_picture(${HUB_ICON_FILE} -size 48x48 xc:none -fill "rgb(214,120,40)"
  -draw "roundrectangle 2,2 45,45 10,10" -font ${hub_font} -pointsize 30 -fill white -gravity center
  -annotate +0+0 "M" -define icon:auto-resize=48,32,16)
