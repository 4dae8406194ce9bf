# Bash completion for tavelin.
#
# Options complete after "-"; an option that takes a file completes file
# names (-i script files *.tav, -insel reports *.cr, --cfgpath directories);
# every other word completes reports (*.cr). Once the first report stands on
# the line, the option list has ended: only reports (and -mr) follow.
# Directories are always offered, so that one can walk into them.

_tavelin_options=(
    -b -cfg --cfgpath -cr -cl -d -do -e -et -f -fd -fr --fullcom --fullregs
    -g -gr -hb -i -insel -k -kl -klp -kk --kkall -l --limit-runtime -m -mi
    -map --mapr -more -mr -n --no-battle-messages -nrzv -nv -o -ox
    --output-encoding -p -pb --pedantic -pi -pm -pw -q -rc -sb -si -sk -sp -st
    --restricted --rseed --strip-duplicate-descr --svg -t -ts -td -to -u -uv -up -us
    -un -uq -v --version2 -w -wc -ws -wall -wait -wfirst -xn
)

# Options whose value is the next word.
_tavelin_valued=" -cfg --cfgpath -cl -do -e -gr -i -insel --limit-runtime -mi -map --mapr
    -o -ox --output-encoding -p -pw --rseed --svg -to -w -wc -xn "

# Files under the word $1 whose names end in one of the extensions $2..
# (any letter case), and directories; with no extension, every file.
_tavelin_files() {
    local cur=$1 name ext lower
    shift
    local IFS=$'\n'
    for name in $(compgen -f -- "$cur"); do
        if [[ -d $name ]]; then
            COMPREPLY+=("$name")
            continue
        fi
        if (($# == 0)); then
            COMPREPLY+=("$name")
            continue
        fi
        lower=${name,,}
        for ext in "$@"; do
            if [[ $lower == *."$ext" ]]; then
                COMPREPLY+=("$name")
                break
            fi
        done
    done
}

_tavelin() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    compopt -o filenames 2>/dev/null

    # Was the first report named before this word? Values of options and
    # the two offsets of -mr are no reports.
    local i=1 word reports=0
    while ((i < COMP_CWORD)); do
        word=${COMP_WORDS[i]}
        if ((reports)); then
            :
        elif [[ $word == -mr ]]; then
            ((i += 2))
        elif [[ $_tavelin_valued == *" $word "* ]]; then
            ((i += 1))
        elif [[ $word != -* && $word != @* ]]; then
            reports=1
        fi
        ((i += 1))
    done

    if ((!reports)); then
        case $prev in
        -i)
            _tavelin_files "$cur" tav
            return
            ;;
        -insel)
            _tavelin_files "$cur" cr
            return
            ;;
        -e | -do | -to | -map | --mapr | --svg | -o | -xn)
            _tavelin_files "$cur"
            return
            ;;
        --cfgpath)
            local IFS=$'\n'
            COMPREPLY=($(compgen -d -- "$cur"))
            return
            ;;
        --output-encoding)
            COMPREPLY=($(compgen -W "utf-8 latin1 iso-8859-1" -- "$cur"))
            compopt +o filenames 2>/dev/null
            return
            ;;
        -cfg | -cl | -gr | --limit-runtime | -mi | -ox | -p | -pw | --rseed | -w | -wc)
            return
            ;;
        esac
    fi
    # The two offsets of -mr are numbers.
    if [[ $prev == -mr || (COMP_CWORD -gt 1 && ${COMP_WORDS[COMP_CWORD - 2]} == -mr) ]]; then
        return
    fi

    if [[ $cur == -* ]]; then
        if ((reports)); then
            COMPREPLY=($(compgen -W "-mr" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "${_tavelin_options[*]}" -- "$cur"))
        fi
        compopt +o filenames 2>/dev/null
        return
    fi
    if [[ $cur == @* ]] && ((!reports)); then
        # A control file: its name follows the "@".
        _tavelin_files "${cur#@}"
        COMPREPLY=("${COMPREPLY[@]/#/@}")
        return
    fi
    _tavelin_files "$cur" cr
}

complete -F _tavelin tavelin
